// Work posted from other threads runs on the main thread at the next frame, in order.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"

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
