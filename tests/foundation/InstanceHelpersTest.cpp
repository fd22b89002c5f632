// The three ways of being "the one instance", side by side: what a second component of the
// same class does, and what the class-wide accessor reads after its target is gone.
#include <gtest/gtest.h>

#include "foundation/KeepFirst.h"
#include "foundation/SingleInstance.h"
#include "foundation/Singleton.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::SceneManager;

// Counts the Awake steps that ran past registration, so a stopped newcomer shows.
struct Loads {
  // Static, so it is shared by both counting classes and lasts across tests; SetUp() sets it back
  // to zero.
  static inline int count = 0;
};

// Registers without looking at any earlier instance, so the count goes up for each copy. FirstKept
// below is the counterpart that can be refused.
class PlainManager : public SingleInstance<PlainManager> {
 public:
  TIDECROSS_CLONEABLE(PlainManager)
  void Awake() override {
    SetInstance();
    ++Loads::count;
  }
};

class FirstKept : public KeepFirst<FirstKept> {
 public:
  TIDECROSS_CLONEABLE(FirstKept)
  void Awake() override {
    // A false result means an earlier instance is registered and this newcomer is already being
    // destroyed. Loading must stop here, or the refused copy would be counted as loaded.
    if (!SetInstance()) return;
    ++Loads::count;
  }
};

// Adds no Awake of its own, so what a second copy does comes entirely from the helper. Its
// accessor is the lower-case instance().
class Generic : public Singleton<Generic> {
 public:
  TIDECROSS_CLONEABLE(Generic)
};

// A base other than Component: the helpers stack on a panel base and keep its hooks.
class PanelBase : public platform::Component {
 public:
  void OnEnable() override { ++shown; }
  int shown = 0;
};

// The second template argument replaces Component as the base, and the class still registers
// without an Awake of its own.
class PlainPanel : public SingleInstance<PlainPanel, PanelBase> {
 public:
  TIDECROSS_CLONEABLE(PlainPanel)
};

class KeptPanel : public KeepFirst<KeptPanel, PanelBase> {
 public:
  TIDECROSS_CLONEABLE(KeptPanel)
};

class InstanceHelpersTest : public ::testing::Test {
 protected:
  // Two empty scenes are enough: the tests start in Menu and load Level when they need the first
  // scene to go away.
  void SetUp() override {
    Loads::count = 0;
    SceneManager::AddToBuild("Menu", [](platform::Scene&) {});
    SceneManager::AddToBuild("Level", [](platform::Scene&) {});
    SceneManager::LoadScene("Menu");
  }
  template <class T>
  static T* Make(const char* name) {
    // For a refused keep-first copy the returned pointer is already dead, so tests that add one
    // hold a Ref to its object instead.
    return GameObject::Create(name)->AddComponent<T>();
  }
  void Frame() { world_.Step(); }

  platform::test::HeadlessWorld world_;
};

TEST_F(InstanceHelpersTest, NothingIsCreatedOnDemand) {
  EXPECT_EQ(PlainManager::Instance(), nullptr);
  EXPECT_EQ(FirstKept::Instance(), nullptr);
  EXPECT_TRUE(platform::FindObjectsOfType<PlainManager>().empty());
  EXPECT_TRUE(platform::FindObjectsOfType<FirstKept>().empty());
}

TEST_F(InstanceHelpersTest, PlainAccessorTakesTheNewestAndStaysInItsScene) {
  PlainManager* first = Make<PlainManager>("First");
  EXPECT_EQ(PlainManager::Instance(), first);
  PlainManager* second = Make<PlainManager>("Second");
  EXPECT_EQ(PlainManager::Instance(), second);
  EXPECT_EQ(Loads::count, 2) << "both load: the plain convention never refuses a copy";
  EXPECT_TRUE(first->gameObject().GetScene() != &SceneManager::KeepAliveScene());

  // The second copy took over the registration, so destroying it leaves null, although the first
  // is still alive in the scene.
  platform::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(PlainManager::Instance(), nullptr) << "a replaced instance is not restored";
}

TEST_F(InstanceHelpersTest, ASceneComponentReadsNullOnceItsSceneIsGone) {
  Make<PlainPanel>("SettingPanel");
  ASSERT_NE(PlainPanel::Instance(), nullptr);
  SceneManager::LoadScene("Level");
  // The accessor is read after a frame has run, so null is promised from then on, not from the
  // moment LoadScene returns.
  Frame();
  EXPECT_EQ(PlainPanel::Instance(), nullptr);
  EXPECT_TRUE(platform::FindObjectsOfType<PlainPanel>().empty());
}

TEST_F(InstanceHelpersTest, KeepFirstDestroysTheNewcomerAtOnceBeforeItLoads) {
  FirstKept* first = Make<FirstKept>("Root");
  EXPECT_EQ(first->gameObject().GetScene(), &SceneManager::KeepAliveScene());
  GameObject* secondObject = GameObject::Create("Root(2)");
  // Taken before the component is added, because adding it destroys the object and leaves
  // secondObject dangling. The Ref can still be asked afterwards and reads as empty.
  Ref<GameObject> second = secondObject->GetRef();
  secondObject->AddComponent<FirstKept>();
  EXPECT_FALSE(second) << "destroyed immediately, not at the end of the frame";
  EXPECT_EQ(FirstKept::Instance(), first);
  EXPECT_EQ(Loads::count, 1);

  SceneManager::LoadScene("Level");
  Frame();
  EXPECT_EQ(FirstKept::Instance(), first) << "the kept one survives scene loads";

  // Destroying the kept object frees the registration. The third object then loads normally, which
  // brings the count from 1 to 2; the refused second one never added to it.
  platform::DestroyImmediate(&first->gameObject());
  FirstKept* next = Make<FirstKept>("Root(3)");
  EXPECT_EQ(FirstKept::Instance(), next) << "once the first is gone a newcomer registers";
  EXPECT_EQ(Loads::count, 2);
}

TEST_F(InstanceHelpersTest, HelpersOverAnotherBaseKeepItsHooks) {
  PlainPanel* plain = Make<PlainPanel>("Plain");
  KeptPanel* kept = Make<KeptPanel>("Kept");
  EXPECT_EQ(PlainPanel::Instance(), plain);
  EXPECT_EQ(KeptPanel::Instance(), kept);
  // Exactly one call each: the helper neither hides the panel base's OnEnable nor runs it twice.
  EXPECT_EQ(plain->shown, 1);
  EXPECT_EQ(kept->shown, 1);
}

// A second component of each kind, in one table: who is registered afterwards, and
// whether the newcomer's object is there right away and after the frame.
TEST_F(InstanceHelpersTest, WhatASecondCopyDoes) {
  // The two functions hide the concrete class, so three unrelated component types fit in one table
  // and share the checks below.
  struct Case {
    const char* helper;
    std::function<platform::Component*(GameObject&)> add;
    std::function<platform::Component*()> registered;
    bool secondWins;
    bool secondAliveAtOnce;
    bool secondAliveAfterFrame;
    bool logsError;
  };
  const Case cases[] = {
      {"SingleInstance", [](GameObject& o) { return o.AddComponent<PlainManager>(); },
       [] { return PlainManager::Instance(); }, true, true, true, false},
      {"KeepFirst", [](GameObject& o) { return o.AddComponent<FirstKept>(); },
       [] { return FirstKept::Instance(); }, false, false, false, false},
      {"Singleton", [](GameObject& o) { return o.AddComponent<Generic>(); },
       [] { return Generic::instance(); }, false, true, false, true},
  };
  // Rows don't clean up after themselves. That works because each uses a class of its own, so the
  // instance registered by one row can't affect the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.helper);
    platform::Component* first = c.add(*GameObject::Create("First"));
    platform::LogCapture log;
    GameObject* secondObject = GameObject::Create("Second");
    Ref<GameObject> second = secondObject->GetRef();
    // Only compared, never used: keep-first has destroyed it by now.
    platform::Component* secondComponent = c.add(*secondObject);
    // The two liveness checks tell the helpers apart: a keep-first newcomer is gone at once, a
    // Singleton one is still there now and gone after the frame, and a SingleInstance one stays.
    EXPECT_EQ(static_cast<bool>(second), c.secondAliveAtOnce);
    Frame();
    EXPECT_EQ(static_cast<bool>(second), c.secondAliveAfterFrame);
    EXPECT_EQ(c.registered(), c.secondWins ? secondComponent : first);
    EXPECT_EQ(log.Contains(platform::LogLevel::Error, "[Singelton]Destroying: "), c.logsError);
  }
}

}  // namespace
}  // namespace TeamplateGame
