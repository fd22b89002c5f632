// Work posted from other threads runs on the main thread at the next frame, in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/CallbackOwner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Object.h"

namespace platform {
namespace {

TEST(MainThreadTest, PostedWorkRunsInOrderAtTheNextFrameOnTheMainThread) {
  Engine engine(EngineConfig{.clock = std::make_shared<ManualClock>()});
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  std::shared_ptr<MainThreadQueue> queue = MainThread::Queue();
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      queue->Post([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (const auto& id : threads) EXPECT_EQ(id, main);
}

TEST(MainThreadTest, WorkPostedWhileRunningWaitsForTheNextFrameAndAThrowDoesNotStopTheRest) {
  Engine engine(EngineConfig{.clock = std::make_shared<ManualClock>()});
  std::vector<int> ran;
  MainThread::Post([&] {
    ran.push_back(1);
    MainThread::Post([&] { ran.push_back(3); });
    throw std::runtime_error("bad result");
  });
  MainThread::Post([&] { ran.push_back(2); });
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

struct Panel : Component {
  TIDECROSS_CLONEABLE(Panel)
  int done = 0;
};

// Work bound to a component runs only if the component is still there at the work's turn.
TEST(MainThreadTest, BoundWorkIsDroppedWhenItsOwnerIsDestroyedFirst) {
  Engine engine(EngineConfig{.clock = std::make_shared<ManualClock>()});
  Panel* kept = GameObject::Create("Kept")->AddComponent<Panel>();
  Panel* closed = GameObject::Create("Closed")->AddComponent<Panel>();
  Panel* closedLater = GameObject::Create("ClosedLater")->AddComponent<Panel>();
  int ranForGone = 0;
  MainThread::Post(*kept, [kept] { ++kept->done; });
  MainThread::Post(*closed, [&ranForGone] { ++ranForGone; });
  // A worker is handed its completion already bound, made here on the main thread.
  std::function<void()> completion = BindToOwner(*closedLater, [&ranForGone] { ++ranForGone; });
  std::shared_ptr<MainThreadQueue> queue = MainThread::Queue();
  DestroyImmediate(&closed->gameObject());
  Destroy(&closedLater->gameObject());  // gone at the end of this frame, before the work's turn
  engine.Step(1.0f / 60.0f);
  std::thread worker([&] { queue->Post(completion); });
  worker.join();
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(kept->done, 1);
  EXPECT_EQ(ranForGone, 0);
}

TEST(MainThreadTest, PostingAfterTheEngineIsGoneDropsTheWork) {
  std::shared_ptr<MainThreadQueue> queue;
  auto alive = std::make_shared<int>(0);
  {
    Engine engine(EngineConfig{.clock = std::make_shared<ManualClock>()});
    queue = MainThread::Queue();
    queue->Post([alive] { ++*alive; });
  }
  queue->Post([alive] { ++*alive; });
  queue->RunPending();
  EXPECT_EQ(*alive, 0);
  EXPECT_EQ(alive.use_count(), 1) << "dropped work releases what it held";
}

}  // namespace
}  // namespace platform
