/*
 * Pins down when a callback of Event runs, stops running and is released. A running invocation
 * keeps to the callbacks it started with: additions, removals and Clear made meanwhile count from
 * the next one. Destroying a callback's owner is the exception and takes effect at once, even
 * halfway through. The plain cases need no engine; those with owners run in the headless world,
 * where Listener components count what they hear, and Frames lets a deferred Destroy take effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
namespace {

TEST(EventTest, CallsCallbacksInTheOrderAdded) {
  Event<int, const std::string&> event;
  std::vector<std::string> seen;
  event += [&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); };
  event.Add([&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); });
  event.Invoke(1, "a");
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "1a"}));
  EXPECT_EQ(event.Count(), 2);
}

TEST(EventTest, CallbackAddedDuringInvocationRunsFromTheNextOne) {
  Event<> event;
  int added = 0;
  // Each run of the outer callback adds one more inner callback. The second Invoke runs only the
  // one added by the first, so the count is 1 and not 2.
  event += [&] { event += [&] { ++added; }; };
  event.Invoke();
  EXPECT_EQ(added, 0);
  event.Invoke();
  EXPECT_EQ(added, 1);
}

TEST(EventTest, CallbackRemovedDuringInvocationStillRunsThatTime) {
  Event<> event;
  int second = 0;
  int secondId = 0;
  // The id is captured by reference, because the second callback is registered only afterwards; it
  // is read when the event fires.
  event += [&] { event.Remove(secondId); };
  secondId = event.Add([&] { ++second; });
  event.Invoke();
  EXPECT_EQ(second, 1);
  event.Invoke();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(event.Count(), 1);
}

TEST(EventTest, SelfRemovalAndClearDuringInvocationAreSafe) {
  Event<> event;
  int calls = 0;
  int id = 0;
  id = event.Add([&] {
    ++calls;
    event.Remove(id);  // destroys nothing the running invocation still uses
  });
  event += [&] { event.Clear(); };
  event += [&] { ++calls; };
  event.Invoke();
  // The first and last callbacks each count once, although Clear ran between them. The second
  // Invoke finds no callbacks, so the total stays 2.
  EXPECT_EQ(calls, 2);
  event.Invoke();
  EXPECT_EQ(calls, 2);
}

TEST(EventTest, RemoveOfAnUnknownIdReportsFalse) {
  Event<> event;
  EXPECT_FALSE(event.Remove(3));
  const int id = event.Add([] {});
  // The -= operator passes on the result of the removal: true once, then false for the same id.
  EXPECT_TRUE(event -= id);
  EXPECT_FALSE(event -= id);
}

TEST(EventTest, ExceptionStopsTheInvocationAndReachesTheCaller) {
  Event<> event;
  bool after = false;
  event += [] { throw std::runtime_error("listener failed"); };
  event += [&] { after = true; };
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_FALSE(after);
}

// Callbacks bound to a component (or an object): they stop once it is destroyed.
class OwnedEventTest : public testing::EngineTest {
 protected:
  struct Listener : Component {
    TIDECROSS_CLONEABLE(Listener)
    int heard = 0;
  };
  Listener* NewListener(const char* name) { return GameObject::Create(name)->AddComponent<Listener>(); }
};

struct OwnerEnd {
  const char* how;
  std::function<void(Component&)> end;
  bool firesInTheSameFrame;  // the event raised again after `end`, before the frame is over
};

class OwnerEnds : public OwnedEventTest, public ::testing::WithParamInterface<OwnerEnd> {};

TEST_P(OwnerEnds, BoundCallbackStopsWithItsOwner) {
  Event<int> event;
  Listener* owner = NewListener("Owner");
  int unbound = 0;
  event.Add(*owner, [owner](int n) { owner->heard += n; });
  event += [&](int n) { unbound += n; };
  event.Invoke(1);
  ASSERT_EQ(owner->heard, 1);
  // The raw pointer dangles once the owner is destroyed, whereas the Ref then tests false, so
  // every later check goes through it.
  const Ref<Listener> ref(owner);
  GetParam().end(*owner);
  event.Invoke(10);  // still in the frame the owner was ended in
  if (GetParam().firesInTheSameFrame) {
    EXPECT_EQ(ref->heard, 11) << "alive until the end of the frame";
  } else {
    EXPECT_FALSE(ref) << "destroyed at once";
  }
  // Finishing the frame carries out a deferred Destroy; for the immediate cases the owner is
  // already gone.
  Frames(1);
  event.Invoke(100);
  EXPECT_FALSE(ref);
  EXPECT_EQ(event.Count(), 1);
  // 1 + 10 + 100, so no invocation was missed.
  EXPECT_EQ(unbound, 111) << "unbound callbacks keep running";
}

// The last argument names each case after `how`, which must therefore be unique and a valid test
// name, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Events, OwnerEnds,
    ::testing::Values(
        OwnerEnd{"DestroyImmediateComponent", [](Component& c) { DestroyImmediate(&c); }, false},
        OwnerEnd{"DestroyImmediateObject", [](Component& c) { DestroyImmediate(&c.gameObject()); }, false},
        OwnerEnd{"DestroyAtEndOfFrame", [](Component& c) { Destroy(&c); }, true},
        OwnerEnd{"DestroyObjectAtEndOfFrame", [](Component& c) { Destroy(&c.gameObject()); }, true}),
    [](const auto& info) { return std::string(info.param.how); });

TEST_F(OwnedEventTest, DisabledOwnerStillHears) {
  Event<> event;
  Listener* owner = NewListener("Owner");
  event.Add(*owner, [owner] { ++owner->heard; });
  owner->gameObject().SetActive(false);
  event.Invoke();
  EXPECT_EQ(owner->heard, 1) << "only destruction ends a binding";
}

TEST_F(OwnedEventTest, ObjectCanOwnACallback) {
  Event<> event;
  GameObject* panel = GameObject::Create("Panel");
  int calls = 0;
  event.Add(*panel, [&] { ++calls; });
  event.Invoke();
  DestroyImmediate(panel);
  event.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST_F(OwnedEventTest, OwnerDestroyedByAnEarlierCallbackIsSkippedInTheSameInvocation) {
  Event<> event;
  Listener* first = NewListener("First");
  Listener* second = NewListener("Second");
  const Ref<Listener> secondRef(second);
  event.Add(*first, [first, second] {
    ++first->heard;
    // The second owner dies after the invocation has begun but before its turn, so ownership has
    // to be checked right before each call and not once at the start.
    DestroyImmediate(&second->gameObject());
  });
  event.Add(*second, [second] { ++second->heard; });  // would touch freed memory if it ran
  event.Invoke();
  EXPECT_EQ(first->heard, 1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(event.Count(), 1);
}

TEST_F(OwnedEventTest, OwnerThatDestroysItselfWhileFiringLetsTheRestRun) {
  Event<> event;
  Listener* dialog = NewListener("Dialog");
  Listener* after = NewListener("After");
  event.Add(*dialog, [dialog] { DestroyImmediate(&dialog->gameObject()); });
  event.Add(*after, [after] { ++after->heard; });
  event.Invoke();
  event.Invoke();
  // One for each invocation: the dialog's end in the first neither stops that one nor disturbs the
  // second.
  EXPECT_EQ(after->heard, 2);
  EXPECT_EQ(event.Count(), 1);
}

TEST_F(OwnedEventTest, OwnerThatUnsubscribesMidEventRunsThatTimeOnly) {
  Event<> event;
  Listener* owner = NewListener("Owner");
  Listener* other = NewListener("Other");
  int ownerId = 0;
  // The id exists only once Add has returned, so the callback captures the variable by reference.
  ownerId = event.Add(*owner, [&] {
    ++owner->heard;
    event.Remove(ownerId);
  });
  event.Add(*other, [other] { ++other->heard; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(owner->heard, 1);
  EXPECT_EQ(other->heard, 2);
  // The callback already removed itself during the first invocation.
  EXPECT_FALSE(event.Remove(ownerId));
  DestroyImmediate(&owner->gameObject());  // after leaving: nothing of it is left to skip
  event.Invoke();
  EXPECT_EQ(other->heard, 3);
}

TEST_F(OwnedEventTest, CallbacksOfADestroyedOwnerAreLetGo) {
  // What a dropped callback captured is released, even on an event that never fires again.
  for (const bool invokeAfter : {true, false}) {
    Event<> event;
    Listener* owner = NewListener("Owner");
    auto captured = std::make_shared<int>(0);
    event.Add(*owner, [captured] { ++*captured; });
    // One reference is the local variable, the other the copy held by the stored callback.
    ASSERT_EQ(captured.use_count(), 2);
    DestroyImmediate(&owner->gameObject());
    if (invokeAfter) {
      event.Invoke();
    } else {
      event.Add([] {});  // any later change prunes too
    }
    // Back to one reference means the callback itself was destroyed, not merely skipped; the zero
    // below shows that it never ran.
    EXPECT_EQ(captured.use_count(), 1) << (invokeAfter ? "after an invocation" : "after an Add");
    EXPECT_EQ(*captured, 0);
  }
}

}  // namespace
}  // namespace platform
