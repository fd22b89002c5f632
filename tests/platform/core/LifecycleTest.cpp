/*
 * Steps a real engine frame by frame and checks which component hooks run, in what order and how
 * often, as objects are shown, hidden, reparented, disabled and destroyed. Many tests attach a
 * Recorder that appends "label.Hook" entries to the shared log_, act or run Frames, then compare
 * the log with an exact list, so a surplus hook fails as surely as a missing one. Clearing log_
 * between steps confines the next comparison to one action. Small probe components cover what the
 * log can't show, such as the delta time seen inside a hook. The EngineLifetimeTest cases build
 * their own Engine because they check its construction and shutdown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EngineFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  // Every recorder gets the same log, so entries from several objects land in one list in the
  // order the hooks really ran.
  Recorder* Add(GameObject* go, const std::string& name) { return go->AddComponent<Recorder>(&log_, name); }
};

TEST_F(LifecycleTest, CallsHooksInOrderOverAComponentsLife) {
  GameObject* go = GameObject::Create("a");
  Add(go, "a");
  EXPECT_EQ(log_, (Strings{"a.Awake", "a.OnEnable"}));
  log_.clear();
  // A frame of 0.02 s holds exactly one fixed step, which is why FixedUpdate appears once, between
  // Start and Update.
  Frames(1, 0.02f);
  EXPECT_EQ(log_, (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  log_.clear();
  Destroy(go);
  EXPECT_TRUE(log_.empty()) << "Destroy waits for the end of the frame";
  // A zero delta accumulates no fixed step, so FixedUpdate is absent. The doomed object still gets
  // this frame's Update and LateUpdate before it is disabled and destroyed.
  Frames(1, 0.0f);
  EXPECT_EQ(log_, (Strings{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsAwakeOnlyWhenFirstShown) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  // The object is already inactive when the component arrives, so even Awake is held back, however
  // many frames pass.
  Add(go, "a");
  Frames(2);
  EXPECT_TRUE(log_.empty());
  go->SetActive(true);
  EXPECT_EQ(log_, (Strings{"a.Awake", "a.OnEnable"}));
  log_.clear();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(log_, (Strings{"a.OnDisable", "a.OnEnable"})) << "Awake runs once";
}

TEST_F(LifecycleTest, HidingAParentDisablesItsActiveChildrenParentFirst) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  GameObject* hidden = GameObject::Create("h");
  child->transform().SetParent(&parent->transform());
  hidden->transform().SetParent(&child->transform());
  // This object is off by its own flag before its recorder is added, so "h" must never reach the
  // log, whether the parent is hidden or shown.
  hidden->SetActive(false);
  Add(parent, "p");
  Add(child, "c");
  Add(hidden, "h");
  log_.clear();

  parent->SetActive(false);
  EXPECT_EQ(log_, (Strings{"p.OnDisable", "c.OnDisable"}));
  // Hiding the parent changes only what the child inherits. Its own flag stays set, which is how
  // showing the parent again knows to re-enable it.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  log_.clear();

  parent->SetActive(true);
  EXPECT_EQ(log_, (Strings{"p.OnEnable", "c.OnEnable"})) << "the hidden grandchild stays hidden";
  EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* inactive = GameObject::Create("inactive");
  inactive->SetActive(false);
  GameObject* go = GameObject::Create("a");
  Add(go, "a");
  log_.clear();
  // SetParent fires the hooks itself, with no frame in between. The log isn't cleared before the
  // move back to the top level, so the second list holds both entries.
  go->transform().SetParent(&inactive->transform());
  EXPECT_EQ(log_, (Strings{"a.OnDisable"}));
  go->transform().SetParent(nullptr);
  EXPECT_EQ(log_, (Strings{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsOnlyOnce) {
  GameObject* go = GameObject::Create("a");
  Recorder* a = Add(go, "a");
  // Adding to an active object has already run Awake and OnEnable, so disabling here logs
  // OnDisable at once and leaves Start pending.
  a->Enabled(false);
  Frames(1);
  EXPECT_EQ(log_, (Strings{"a.Awake", "a.OnEnable", "a.OnDisable"})) << "no Start while disabled";
  log_.clear();
  a->Enabled(true);
  Frames(1, 0.0f);
  EXPECT_EQ(log_, (Strings{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  log_.clear();
  // Start has run by now, so switching off and on gives only the disable and enable pair and no
  // second Start.
  a->Enabled(false);
  a->Enabled(true);
  Frames(1, 0.0f);
  EXPECT_EQ(log_, (Strings{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}));
}

// Adds a Recorder to its object during its first Update.
class Spawner : public Component {
 public:
  TIDECROSS_CLONEABLE(Spawner)
  explicit Spawner(Strings* log) : log_(log) {}
  void Update() override {
    // Adding from inside Update runs the recorder's Awake and OnEnable on the spot, while its
    // Start has to wait. The spawned_ flag limits this to one recorder; without it the second
    // frame would log another Awake.
    if (!spawned_) gameObject().AddComponent<Recorder>(log_, "late");
    spawned_ = true;
  }
  Strings* log_;
  bool spawned_ = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Spawner>(&log_);
  Frames(1, 0.0f);
  // The LateUpdate pass of this same frame comes after the recorder was added, yet it must pass
  // over a component that has not had its Start.
  EXPECT_EQ(log_, (Strings{"late.Awake", "late.OnEnable"}));
  log_.clear();
  Frames(1, 0.0f);
  EXPECT_EQ(log_, (Strings{"late.Start", "late.Update", "late.LateUpdate"}));
}

// Disables itself in its Start.
class QuitsAtStart : public Component {
 public:
  TIDECROSS_CLONEABLE(QuitsAtStart)
  void Start() override { Enabled(false); }
};

// The loop skips the started check while no live component waits for Start, so every way a
// component leaves, or starts, must keep that count right: a component added during Update gets
// no LateUpdate before its Start, whatever happened to the others before.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateWaitsForStartAfterOthersLeave) {
  auto addX = [this] { return Add(GameObject::Create("x"), "x"); };
  struct Case {
    const char* name;
    std::function<void()> before;  // run before the spawner is added
  };
  const Case cases[] = {
      {"a started one disabled",
       [&] {
         addX();
         Frames(1, 0.0f);
         Find("x")->GetComponent<Recorder>()->Enabled(false);
       }},
      {"a started one destroyed",
       [&] {
         addX();
         Frames(1, 0.0f);
         DestroyImmediate(Find("x"));
       }},
      {"one destroyed before its Start", [&] { DestroyImmediate(addX()); }},
      {"one disabled before its Start", [&] { addX()->Enabled(false); }},
      {"one that disables itself in Start",
       [&] {
         GameObject::Create("x")->AddComponent<QuitsAtStart>();
         Frames(1, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    GameObject* go = GameObject::Create("spawner");
    go->AddComponent<Spawner>(&log_);
    // Drops what the case itself logged. By now "x" is disabled, gone or of a type that doesn't
    // log, so the frames below can only add "late" entries.
    log_.clear();
    Frames(1, 0.0f);
    EXPECT_EQ(log_, (Strings{"late.Awake", "late.OnEnable"}));
    log_.clear();
    Frames(1, 0.0f);
    EXPECT_EQ(log_, (Strings{"late.Start", "late.Update", "late.LateUpdate"}));
    DestroyImmediate(go);
    // Some cases only disable a component, which leaves "x" alive. It is removed so that the next
    // case's Find("x") can't pick up an old object.
    if (GameObject* x = Find("x")) DestroyImmediate(x);
    Frames(1, 0.0f);
  }
}

class Thrower : public Component {
 public:
  TIDECROSS_CLONEABLE(Thrower)
  void Update() override { throw std::runtime_error("wheel fell off"); }
};

TEST_F(LifecycleTest, ExceptionFromUpdateIsLoggedAndTheFrameGoesOn) {
  LogCapture capture;
  Add(GameObject::Create("before"), "before");
  // The thrower is created between the two recorders, so entries from "after" prove that the pass
  // went on beyond the exception.
  GameObject::Create("bad")->AddComponent<Thrower>();
  Add(GameObject::Create("after"), "after");
  log_.clear();
  Frames(1, 0.0f);
  // Hooks run pass by pass, not object by object: both Starts, then both Updates, then both
  // LateUpdates, each in creation order.
  EXPECT_EQ(log_, (Strings{"before.Start", "after.Start", "before.Update", "after.Update",
                           "before.LateUpdate", "after.LateUpdate"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Update on \"bad\" threw: wheel fell off"));
}

// Destroys a chosen object from one of its hooks.
class Killer : public Component {
 public:
  TIDECROSS_CLONEABLE(Killer)
  enum class When { Update, OnDisable, OnDestroy };
  Killer(When when, GameObject* victim, bool immediate)
      : when_(when), victim_(victim), immediate_(immediate) {}
  void Update() override { Maybe(When::Update); }
  void OnDisable() override { Maybe(When::OnDisable); }
  void OnDestroy() override { Maybe(When::OnDestroy); }

 private:
  // Runs from each of the three hooks but acts only in the chosen one. The victim is copied out
  // and the member cleared before the call, because destroying can lead back into this component's
  // own hooks, where a null victim_ ends the recursion. An immediate destroy may also free this
  // component, so no member may be read after it.
  void Maybe(When now) {
    if (now != when_ || victim_ == nullptr) return;
    GameObject* victim = victim_;
    victim_ = nullptr;
    immediate_ ? DestroyImmediate(victim) : Destroy(victim);
  }
  When when_;
  // Not owned. It becomes null when the killer fires, so one killer asks for at most one
  // destruction.
  GameObject* victim_;
  bool immediate_;
};

// The name becomes part of the generated test name, so it must be unique and made of characters
// that GoogleTest accepts there.
struct KillCase {
  const char* name;
  Killer::When when;
  bool victimIsRoot;  // else the killer's own object
  bool immediate;
};

// Uses WithParamInterface because LifecycleTest already brings in ::testing::Test; TestWithParam
// would add a second copy of that base.
class DestroyInsideCallbacks : public LifecycleTest, public ::testing::WithParamInterface<KillCase> {};

// The killer sits on a child; it destroys itself or the root above it from a hook. Nothing may
// be touched after it is freed (run under ASan), and every component gets OnDestroy exactly once.
TEST_P(DestroyInsideCallbacks, DestroysEverythingOnceWithoutTouchingFreedObjects) {
  const KillCase& c = GetParam();
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&root->transform());
  Add(root, "root");
  // The killer goes on before the child's recorder, so the child still has a component whose
  // teardown must be completed after the killer has fired.
  child->AddComponent<Killer>(c.when, c.victimIsRoot ? root : child, c.immediate);
  Add(child, "child");
  Add(GameObject::Create("other"), "other");
  // The raw pointers may dangle after the first frame. These handles can still be asked whether
  // their targets live.
  Ref<GameObject> rootRef = root->GetRef();
  Ref<GameObject> childRef = child->GetRef();
  Frames(1, 0.0f);
  // OnDisable and OnDestroy need something to set them off, so the test destroys the object that
  // is not the victim. For RootInOnDisableNow it destroys the child, whose killer then destroys
  // the root while the child is still being taken down. For SelfInOnDestroyNow it destroys the
  // root, and the child asks for its own destruction again midway.
  if (c.when != Killer::When::Update) DestroyImmediate(c.victimIsRoot ? child : root);
  Frames(1, 0.0f);
  EXPECT_FALSE(childRef);
  // The root outlives the test only when the child destroys itself in Update. In the other rows it
  // is either the victim or the object destroyed above.
  if (c.victimIsRoot || c.when != Killer::When::Update) {
    EXPECT_FALSE(rootRef);
  }
  const auto count = [this](const std::string& entry) { return std::count(log_.begin(), log_.end(), entry); };
  EXPECT_EQ(count("child.OnDestroy"), 1);
  // Two frames ran, with one Update in each. A count of 1 would mean that a destruction cut a
  // frame short.
  EXPECT_EQ(count("other.Update"), 2) << "the rest of the frame still runs";
  EXPECT_EQ(count("root.OnDestroy"), rootRef ? 0 : 1);
}

// Only the first row uses the deferred Destroy. The others destroy immediately, while the engine
// is still inside the hook that asked for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyInsideCallbacks,
    ::testing::Values(KillCase{"SelfInUpdate", Killer::When::Update, false, false},
                      KillCase{"SelfInUpdateNow", Killer::When::Update, false, true},
                      KillCase{"RootInUpdateNow", Killer::When::Update, true, true},
                      KillCase{"RootInOnDisableNow", Killer::When::OnDisable, true, true},
                      KillCase{"RootInOnDestroyNow", Killer::When::OnDestroy, true, true},
                      KillCase{"SelfInOnDestroyNow", Killer::When::OnDestroy, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndDestroyImmediateDoesNot) {
  GameObject* later = GameObject::Create("later");
  GameObject* now = GameObject::Create("now");
  Ref<GameObject> laterRef = later->GetRef();
  Ref<GameObject> nowRef = now->GetRef();
  Destroy(later);
  DestroyImmediate(now);
  EXPECT_TRUE(laterRef);
  EXPECT_FALSE(nowRef);
  Frames(1);
  EXPECT_FALSE(laterRef);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> ref = go->GetRef();
  Destroy(go, 0.1f);
  // Four frames of 0.02 s make 0.08 s, short of the 0.1 s delay. The ten paused frames would add
  // 0.2 s of real time but no scaled time, and one more normal frame then reaches 0.1 s.
  Frames(4, 0.02f);
  EXPECT_TRUE(ref);
  Time::TimeScale(0.0f);
  Frames(10, 0.02f);
  EXPECT_TRUE(ref) << "a paused game holds the timer";
  Time::TimeScale(1.0f);
  Frames(1, 0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("a");
  Recorder* a = Add(go, "a");
  Add(go, "b");
  log_.clear();
  Destroy(a);
  Frames(1, 0.0f);
  EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(go->GetComponent<Recorder>()->Label(), "b");
  // Counts one entry instead of comparing the list, since the frame also logs the ordinary hooks
  // of the recorders.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "a.OnDestroy"), 1);
}

// One frame's unscaled length, the time scale, and the number of FixedUpdate calls expected from
// that single frame.
struct FixedCase {
  float delta;
  float timeScale;
  int steps;
};

class FixedSteps : public LifecycleTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, RunAsManyStepsAsScaledTimeAccumulatedUpToTheCap) {
  Time::TimeScale(GetParam().timeScale);
  Add(GameObject::Create("a"), "a");
  Frames(1, GetParam().delta);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "a.FixedUpdate"), GetParam().steps);
}

// The fixed step is 0.02 s. So 0.019 gives none, 0.05 gives two with 0.01 left over, and 0.04 at
// half speed gives one. 0.5 would hold 25 steps but stops at the cap of 5, and a scale of zero
// gives none however long the frame is.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(FixedCase{0.02f, 1.0f, 1}, FixedCase{0.019f, 1.0f, 0},
                                           FixedCase{0.05f, 1.0f, 2}, FixedCase{0.5f, 1.0f, 5},
                                           FixedCase{0.04f, 0.5f, 1}, FixedCase{0.1f, 0.0f, 0}));

class DeltaProbe : public Component {
 public:
  TIDECROSS_CLONEABLE(DeltaProbe)
  void FixedUpdate() override { fixed = Time::DeltaTime(); }
  void Update() override { update = Time::DeltaTime(); }
  float fixed = 0.0f;
  float update = 0.0f;
};

TEST_F(LifecycleTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
  auto* probe = GameObject::Create()->AddComponent<DeltaProbe>();
  // 0.05 s holds two fixed steps. DeltaTime must read 0.02 inside them and be back at the frame's
  // 0.05 by the time Update runs.
  Frames(1, 0.05f);
  EXPECT_FLOAT_EQ(probe->fixed, 0.02f);
  EXPECT_FLOAT_EQ(probe->update, 0.05f);
}

TEST_F(LifecycleTest, TimeScaleScalesDeltaButNotUnscaledDelta) {
  Time::TimeScale(0.5f);
  // Each frame lasts 0.1 s unscaled and 0.05 s scaled, so after two frames the clocks read 0.2 and
  // 0.1. The deltas describe the last frame only.
  Frames(2, 0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::Now(), 0.1, 1e-6);
  EXPECT_NEAR(Time::UnscaledNow(), 0.2, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 2);
  // A negative scale is stored as zero, so scaled time can stop but can't run backwards.
  Time::TimeScale(-3.0f);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

// Hooks reach a type that overrides them directly, through a base class, or that declares its
// own Clone (and so reports every hook).
class LateOnly : public Component {
 public:
  TIDECROSS_CLONEABLE(LateOnly)
  void LateUpdate() override { ++late; }
  int late = 0;
};

// Overrides one hook itself and inherits the other, so the engine must notice overrides made at
// either level.
class FromBase : public LateOnly {
 public:
  TIDECROSS_CLONEABLE(FromBase)
  void FixedUpdate() override { ++fixed; }
  int fixed = 0;
};

class OwnClone : public Component {
 public:
  // The copy constructor carries the fields over, so the clone starts with the original's count.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<OwnClone>(*this); }
  void Update() override { ++updates; }
  int updates = 0;
};

TEST_F(LifecycleTest, EachComponentGetsTheHooksItsTypeOverrides) {
  GameObject* go = GameObject::Create();
  auto* late = go->AddComponent<LateOnly>();
  auto* derived = go->AddComponent<FromBase>();
  auto* own = go->AddComponent<OwnClone>();
  Frames(2, 0.02f);
  EXPECT_EQ(late->late, 2);
  EXPECT_EQ(derived->late, 2);
  EXPECT_EQ(derived->fixed, 2);
  EXPECT_EQ(own->updates, 2);
  GameObject* copy = Instantiate(go);
  Frames(1, 0.02f);
  // The clone was made when the count stood at 2, and its own first frame makes it 3.
  EXPECT_EQ(copy->GetComponent<FromBase>()->late, 3) << "a clone keeps the count and the hooks";
}

TEST_F(LifecycleTest, FixedStepsAccumulateAcrossFrames) {
  Add(GameObject::Create("a"), "a");
  // The second frame brings the total to 0.02 s and triggers the one step. The third leaves about
  // 0.01 s waiting, since the remainder is carried over and not dropped.
  Frames(3, 0.01f);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "a.FixedUpdate"), 1);
}

class FocusProbe : public Component {
 public:
  TIDECROSS_CLONEABLE(FocusProbe)
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
  void OnApplicationPause(bool p) override { pause.push_back(p); }
  std::vector<bool> focus, pause;
};

TEST_F(LifecycleTest, FocusAndPauseReachLiveComponents) {
  auto* live = GameObject::Create()->AddComponent<FocusProbe>();
  GameObject* hidden = GameObject::Create();
  auto* asleep = hidden->AddComponent<FocusProbe>();
  hidden->SetActive(false);
  Application::NotifyFocus(false);
  // Repeating the current state is not a change, so the probe must see a single false before the
  // later true.
  Application::NotifyFocus(false);
  Application::NotifyPause(true);
  Application::NotifyFocus(true);
  Application::NotifyPause(false);
  EXPECT_EQ(live->focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(live->pause, (std::vector<bool>{true, false}));
  EXPECT_TRUE(asleep->focus.empty());
}

TEST_F(LifecycleTest, SystemsRunInPhaseThenOrderAndMayBeRemovedMidPass) {
  Strings order;
  int late = 0;
  // Systems are registered out of order, Render first and Input last, so the expected list can
  // only come from phase and order number.
  engine_.AddSystem(LoopPhase::Render, [&] { order.push_back("render"); });
  engine_.AddSystem(
      LoopPhase::Update, [&] { order.push_back("update+5"); }, 5);
  // Declared ahead of the system that removes it, because the id exists only once the later
  // AddSystem call returns. The lambda captures it by reference and reads it when the frame runs.
  int victim = 0;
  engine_.AddSystem(
      LoopPhase::Update,
      [&] {
        order.push_back("update-1");
        // The removed system has order 10 and would run later in this same pass. The removal must
        // take effect at once, which late staying 0 confirms.
        engine_.RemoveSystem(victim);
      },
      -1);
  victim = engine_.AddSystem(
      LoopPhase::Update, [&] { ++late; }, 10);
  engine_.AddSystem(LoopPhase::Input, [&] { order.push_back("input"); });
  Frames(1);
  EXPECT_EQ(order, (Strings{"input", "update-1", "update+5", "render"}));
  EXPECT_EQ(late, 0);
}

TEST_F(LifecycleTest, ThrowingSystemIsLoggedAndOthersStillRun) {
  LogCapture capture;
  bool ran = false;
  engine_.AddSystem(LoopPhase::Systems, [] { throw std::runtime_error("pump broke"); });
  // The flag proves something only if this system runs behind the one that throws, hence the
  // explicit order.
  engine_.AddSystem(
      LoopPhase::Systems, [&] { ran = true; }, 1);
  Frames(1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(capture.Contains("pump broke"));
}

TEST(EngineLifetimeTest, ShutdownRunsOnDestroyThenDestroysServicesInReverseOrder) {
  // Static because the local classes below may not use the function's automatic variables. It
  // outlives the test body, so it is cleared first in case the test runs again in the same
  // process.
  static Strings events;
  events.clear();
  struct First {
    ~First() { events.push_back("~First"); }
  };
  struct Second {
    // Asking for First here means First is complete before Second is. Teardown in reverse then
    // lets a service rely, even in its destructor, on the ones its constructor asked for.
    Second() { Service<First>(); }
    ~Second() { events.push_back("~Second"); }
  };
  {
    Engine engine;
    // FindService only looks and creates nothing, while Service creates on the first call and
    // returns the same instance afterwards.
    EXPECT_EQ(engine.FindService<Second>(), nullptr);
    Second& second = engine.Service<Second>();
    EXPECT_EQ(&second, &engine.Service<Second>());
    EXPECT_NE(engine.FindService<First>(), nullptr);
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&events, "a");
    events.clear();
  }
  EXPECT_FALSE(Engine::Exists());
  // Components go before services, so OnDisable and OnDestroy can still reach any service they
  // use.
  EXPECT_EQ(events, (Strings{"a.OnDisable", "a.OnDestroy", "~Second", "~First"}));
}

TEST(EngineLifetimeTest, OnlyOneEngineMayBeAliveAtATime) {
  Engine engine;
  // Turns a failed assertion into an exception that EXPECT_THROW can catch. The previous handler
  // is put back before the last check, so later tests don't inherit this one.
  AssertHandler previous =
      SetAssertHandler([](const std::string& message) { throw std::logic_error(message); });
  EXPECT_THROW(Engine second, std::logic_error);
  SetAssertHandler(previous);
  // The refused second engine must leave the first one registered as current.
  EXPECT_EQ(&Engine::Current(), &engine);
}

}  // namespace
}  // namespace platform::testing
