// A first pass over each part of the core; the detailed cases live in the per-class tests.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace platform::testing {
namespace {

// A minimal component whose value lets the cloning test tell copied data from a default of 0.
class Plain : public Component {
 public:
  TIDECROSS_CLONEABLE(Plain)
  int value = 0;
};

class SmokeTest : public EngineTest {};

// Counts before its first wait and never returns, so it ends only when something outside stops it.
// The counter is held by pointer and must outlive the routine.
Routine CountFrames(int* counter) {
  while (true) {
    ++*counter;
    co_await NextFrame{};
  }
}

TEST_F(SmokeTest, RoutineResumesOncePerFrameUntilItsObjectIsHidden) {
  GameObject* go = GameObject::Create();
  auto* c = go->AddComponent<Plain>();
  int counter = 0;
  c->StartCoroutine(CountFrames(&counter));
  // StartCoroutine runs the body up to its first co_await at once, so the count is 1 before any
  // frame. Three frames then make it 4.
  EXPECT_EQ(counter, 1);
  Frames(3);
  EXPECT_EQ(counter, 4);
  // Hiding the object ends the routine for good; showing it again does not resume it, so the count
  // stays at 4.
  go->SetActive(false);
  go->SetActive(true);
  Frames(3);
  EXPECT_EQ(counter, 4);
}

TEST_F(SmokeTest, RefReadsNullOnceTheTargetIsDestroyed) {
  GameObject* go = GameObject::Create();
  // The raw pointer dangles after DestroyImmediate, so only the Refs may be examined then. The
  // component's Ref must clear too, as it goes with its object.
  Ref<GameObject> ref = go->GetRef();
  Ref<Plain> comp = go->AddComponent<Plain>();
  ASSERT_TRUE(ref);
  ASSERT_TRUE(comp);
  DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
}

TEST_F(SmokeTest, SceneLoadReplacesObjectsButKeepsKeepAliveOnes) {
  SceneManager::AddToBuild("One", [](Scene&) { GameObject::Create("fromOne"); });
  GameObject* keep = GameObject::Create("keep");
  SceneManager::DontDestroyOnLoad(keep);
  GameObject* lose = GameObject::Create("lose");
  Ref<GameObject> loseRef = lose->GetRef();
  // The load takes effect within the call: the checks follow without a frame in between. "lose" is
  // tested through its Ref because the raw pointer is no longer valid.
  ASSERT_TRUE(SceneManager::LoadScene("One"));
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
  EXPECT_NE(Find("fromOne"), nullptr);
  EXPECT_NE(Find("keep"), nullptr);
  EXPECT_FALSE(loseRef);
}

TEST_F(SmokeTest, InstantiateClonesComponentsAndNamesTheCopy) {
  GameObject* go = GameObject::Create("car");
  go->AddComponent<Plain>()->value = 7;
  GameObject* child = GameObject::Create("wheel");
  // Parenting the wheel makes it part of what Instantiate copies. Only the top object gets the
  // "(Clone)" suffix; the copied child keeps its name.
  child->transform().SetParent(&go->transform());
  GameObject* copy = Instantiate(go);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "car(Clone)");
  EXPECT_EQ(copy->GetComponent<Plain>()->value, 7);
  EXPECT_NE(copy->GetComponent<Plain>(), go->GetComponent<Plain>());
  ASSERT_EQ(copy->transform().ChildCount(), 1);
  EXPECT_EQ(copy->transform().GetChild(0)->gameObject().Name(), "wheel");
}

TEST_F(SmokeTest, TimeScaleScalesDeltaButNotUnscaledDelta) {
  Time::TimeScale(0.5f);
  // A real step of 0.1 s at half speed gives 0.1 * 0.5 = 0.05 s of scaled time.
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_EQ(Time::FrameCount(), 1);
}

TEST(EventSmokeTest, CallsEveryCallbackInOrder) {
  Event<int> event;
  std::vector<int> seen;
  event += [&](int v) { seen.push_back(v); };
  event += [&](int v) { seen.push_back(v * 10); };
  event.Invoke(3);
  // Callbacks run in the order they were added: the first stores 3, the second 3 * 10 = 30.
  EXPECT_EQ(seen, (std::vector<int>{3, 30}));
}

}  // namespace
}  // namespace platform::testing
