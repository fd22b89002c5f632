/*
 * Starts coroutines on a component, steps frames by hand and checks when each routine resumes and
 * what ends it. The routines report through a log, flag or counter passed by pointer, which the
 * test reads after StartCoroutine and again after each batch of Frames. Starting runs the body up
 * to its first wait, so a routine that counts once per frame is already at 1 before any frame has
 * run. Later cases end routines from outside, through the handle, the component or the object that
 * owns them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// Records its frame callbacks in a public log. A routine can be given the same log, which puts its
// entries in order with the callbacks.
class Host : public Component {
 public:
  TIDECROSS_CLONEABLE(Host)
  void Update() override { log.push_back("Update"); }
  void LateUpdate() override { log.push_back("LateUpdate"); }
  Strings log;
};

class RoutineTest : public EngineTest {
 protected:
  // Members are initialised in declaration order, so go_ has to stay declared before host_, which
  // is made from it.
  RoutineTest() : go_(GameObject::Create("host")), host_(go_->AddComponent<Host>()) {}
  GameObject* go_;
  Host* host_;
};

// The coroutine frame copies the pointer, not the log, so the log must live as long as the routine
// can still be resumed.
Routine Mark(Strings* log, float seconds) {
  log->push_back("begin");
  co_await WaitSeconds{seconds};
  log->push_back("end");
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTimeAndHoldsWhilePaused) {
  Strings log;
  host_->StartCoroutine(Mark(&log, 0.1f));
  EXPECT_EQ(log, (Strings{"begin"})) << "runs at once up to its first wait";
  // Four frames of 0.02 add up to 0.08 s, short of the 0.1 s wait. The single frame after the
  // pause brings the scaled total to 0.10.
  Frames(4, 0.02f);
  EXPECT_EQ(log.size(), 1u);
  Time::TimeScale(0.0f);
  // Fifty frames are 1 s of unscaled time, ten times the wait, so a wait that ignored the time
  // scale would end here.
  Frames(50, 0.02f);
  EXPECT_EQ(log.size(), 1u) << "time scale 0 holds scaled waits";
  Time::TimeScale(1.0f);
  Frames(1, 0.02f);
  EXPECT_EQ(log, (Strings{"begin", "end"}));
}

TEST_F(RoutineTest, WaitSecondsOfZeroStillWaitsForTheNextFrame) {
  Strings log;
  Frames(1);
  host_->StartCoroutine(Mark(&log, 0.0f));
  EXPECT_EQ(log.size(), 1u);
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
}

Routine RealWait(bool* done) {
  co_await WaitRealtime{1.0f};
  *done = true;
}

TEST_F(RoutineTest, WaitRealtimeReadsTheClockWhateverTheTimeScale) {
  bool done = false;
  Time::TimeScale(0.0f);
  host_->StartCoroutine(RealWait(&done));
  // 49 frames of 0.02 make 0.98 s, just under the wait of 1 s, and the fiftieth reaches it.
  Frames(49, 0.02f);
  EXPECT_FALSE(done);
  Frames(1, 0.02f);
  EXPECT_TRUE(done);
}

Routine Conditions(bool* gate, Strings* log) {
  // The lambda copies the pointer and reads the flag anew at each check, so the test can flip
  // `gate` between frames.
  co_await WaitUntil{[gate] { return *gate; }};
  log->push_back("opened");
  co_await WaitWhile{[gate] { return *gate; }};
  log->push_back("closed");
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckOncePerFrame) {
  bool gate = false;
  Strings log;
  host_->StartCoroutine(Conditions(&gate, &log));
  Frames(3);
  EXPECT_TRUE(log.empty());
  gate = true;
  Frames(1);
  EXPECT_EQ(log, (Strings{"opened"}));
  // The routine now sits in WaitWhile with the gate still open, so further frames must add
  // nothing.
  Frames(2);
  EXPECT_EQ(log.size(), 1u);
  gate = false;
  Frames(1);
  EXPECT_EQ(log, (Strings{"opened", "closed"}));
}

Routine Child(Strings* log, int frames) {
  log->push_back("child begin");
  // With `frames` at 0 the loop never suspends and the child finishes inside the parent's
  // co_await.
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  log->push_back("child end");
}

Routine Parent(Strings* log, int childFrames) {
  log->push_back("parent begin");
  co_await Child(log, childFrames);
  log->push_back("parent after child");
  co_await NextFrame{};
  log->push_back("parent end");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChildAndGoesOnTheSameFrameItEnds) {
  Strings log;
  host_->StartCoroutine(Parent(&log, 2));
  EXPECT_EQ(log, (Strings{"parent begin", "child begin"}));
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
  // The child used one of its two waits in the previous frame. It ends in this one, and the parent
  // runs on to its own NextFrame without losing a frame.
  Frames(1);
  EXPECT_EQ(log, (Strings{"parent begin", "child begin", "child end", "parent after child"}));
  Frames(1);
  EXPECT_EQ(log.back(), "parent end");
}

TEST_F(RoutineTest, ChildThatNeverWaitsReturnsAtOnce) {
  Strings log;
  host_->StartCoroutine(Parent(&log, 0));
  // "parent end" is missing because the parent's own NextFrame still needs a frame.
  EXPECT_EQ(log, (Strings{"parent begin", "child begin", "child end", "parent after child"}));
}

Routine ThrowingChild() {
  // Waiting first means the throw happens on a later resume, so the exception has to be carried to
  // the awaiting parent.
  co_await NextFrame{};
  throw std::runtime_error("child failed");
}

Routine CatchingParent(std::string* caught) {
  try {
    co_await ThrowingChild();
  } catch (const std::exception& e) {
    *caught = e.what();
  }
}

TEST_F(RoutineTest, ChildExceptionReachesTheParentsCatch) {
  std::string caught;
  host_->StartCoroutine(CatchingParent(&caught));
  Frames(1);
  EXPECT_EQ(caught, "child failed");
}

Routine Throws() {
  co_await NextFrame{};
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, UncaughtExceptionIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture capture;
  int counter = 0;
  host_->StartCoroutine(Throws());
  // The counter is a parameter and not a capture: the lambda object is a temporary that dies with
  // this statement, while the coroutine lives on and would read its captures through it.
  host_->StartCoroutine([](int* c) -> Routine {
    while (true) {
      ++*c;
      co_await NextFrame{};
    }
  }(&counter));
  Frames(2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "routine of host threw: routine failed"));
  // One count at the start and one for each of the two frames, so the other routine's throw cost
  // this one nothing.
  EXPECT_EQ(counter, 3);
}

Routine EndOfFrameMark(Strings* log) {
  co_await EndOfFrame{};
  log->push_back("end of frame");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
  host_->StartCoroutine(EndOfFrameMark(&host_->log));
  Frames(1, 0.0f);
  EXPECT_EQ(host_->log, (Strings{"Update", "LateUpdate", "end of frame"}));
}

Routine Ticker(int* counter) {
  while (true) {
    ++*counter;
    co_await NextFrame{};
  }
}

struct StopCase {
  const char* name;
  void (*act)(GameObject* go, Host* host);
  // Counted after `act` has run. An unaffected Ticker would add 2.
  int ticksInTheNextTwoFrames;
};

class RoutineStops : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, OwnerBoundRoutinesStopOnDeactivationOrDestroy) {
  int counter = 0;
  GameObject* child = GameObject::Create("child");
  // The owner sits on a child of go_, so a case can deactivate the parent and reach the routine
  // through the hierarchy.
  child->transform().SetParent(&go_->transform());
  Host* owner = child->AddComponent<Host>();
  owner->StartCoroutine(Ticker(&counter));
  Frames(1);
  // One tick from the start and one from the frame.
  ASSERT_EQ(counter, 2);
  GetParam().act(go_, owner);
  Frames(2);
  EXPECT_EQ(counter, 2 + GetParam().ticksInTheNextTwoFrames);
}

// Disabling only the component leaves its routines running, hence 2. Destroy on the object takes
// effect at the end of a frame, so the routine gets one more tick before it stops.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineStops,
    ::testing::Values(
        StopCase{"OwnDeactivation", [](GameObject*, Host* h) { h->gameObject().SetActive(false); }, 0},
        StopCase{"ParentDeactivation", [](GameObject* root, Host*) { root->SetActive(false); }, 0},
        StopCase{"HiddenAndShownAgain",
                 [](GameObject* root, Host*) {
                   root->SetActive(false);
                   // Showing the object again does not revive routines that the deactivation
                   // stopped, so 0 ticks are expected.
                   root->SetActive(true);
                 },
                 0},
        StopCase{"ComponentDisabledOnly", [](GameObject*, Host* h) { h->Enabled(false); }, 2},
        StopCase{"ComponentDestroyed", [](GameObject*, Host* h) { DestroyImmediate(h); }, 0},
        StopCase{"ObjectDestroyedAtEndOfFrame", [](GameObject*, Host* h) { Destroy(&h->gameObject()); }, 1},
        StopCase{"StopAllCoroutines", [](GameObject*, Host* h) { h->StopAllCoroutines(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutineOfThatComponent) {
  int a = 0;
  int b = 0;
  RoutineHandle first = host_->StartCoroutine(Ticker(&a));
  RoutineHandle second = host_->StartCoroutine(Ticker(&b));
  Host* stranger = GameObject::Create("stranger")->AddComponent<Host>();
  // The handle belongs to host_, so this call must have no effect: `b` still reaches 1 + 2 = 3.
  stranger->StopCoroutine(second);
  host_->StopCoroutine(first);
  Frames(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  LogCapture capture;
  int counter = 0;
  go_->SetActive(false);
  RoutineHandle handle = host_->StartCoroutine(Ticker(&counter));
  EXPECT_FALSE(handle);
  // Zero shows that calling Ticker runs none of its body; that begins only when StartCoroutine
  // accepts the routine.
  EXPECT_EQ(counter, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"host\" is inactive"));
}

Routine DestroyOwner(GameObject* owner, bool* after) {
  co_await NextFrame{};
  DestroyImmediate(owner);
  *after = true;  // the routine's own frame lives on until it suspends or returns
  co_await NextFrame{};
  *after = false;
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnerAndIsThenStopped) {
  bool after = false;
  Ref<GameObject> ref = go_->GetRef();
  host_->StartCoroutine(DestroyOwner(go_, &after));
  // The first frame destroys the owner. The other two would set `after` back to false if the
  // routine were resumed.
  Frames(3);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(after);
}

// Taken by value, so the coroutine frame shares ownership and the operation stays alive while the
// routine waits.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> op, bool* done) {
  co_await op;
  *done = true;
}

TEST_F(RoutineTest, AwaitingAnOperationResumesOnceItIsDone) {
  auto op = std::make_shared<AsyncOperation>();
  bool done = false;
  host_->StartCoroutine(AwaitOperation(op, &done));
  Frames(3);
  EXPECT_FALSE(done);
  op->isDone = true;
  Frames(1);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace platform::testing
