/*
 * Checks synchronous and asynchronous scene loads by watching which objects survive and in what
 * order their lifecycle calls reach log_. The fixture registers two builders, and the tests load
 * them by name or by index. A synchronous load asked for between frames happens inside the call,
 * and one asked for during a frame happens at the end of that frame. An asynchronous load moves on
 * as Frames steps the engine and replaces the active scene only once activation is allowed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace platform::testing {
namespace {

class SceneManagerTest : public EngineTest {
 protected:
  // Registration order sets the build indices the tests rely on: "Menu" is 0 and "Level" is 1.
  // Both builders capture `this` to reach log_, so they must not run after the fixture is gone.
  SceneManagerTest() {
    // "Menu" builds in one go; "Level" in three steps, one per frame.
    SceneManager::AddToBuild(
        "Menu", [this](Scene&) { GameObject::Create("menu")->AddComponent<Recorder>(&log_, "menu"); });
    // A coroutine lambda reads its captures through the lambda object, so the stored builder has
    // to stay alive while a load is suspended between steps.
    SceneManager::AddToBuild("Level", [this](Scene&) -> Routine {
      for (int i = 0; i < 3; ++i) {
        GameObject::Create("part" + std::to_string(i))
            ->AddComponent<Recorder>(&log_, "part" + std::to_string(i));
        co_await NextFrame{};
      }
    });
  }
};

TEST_F(SceneManagerTest, BuildListKeepsTheFirstBuilderForADuplicateName) {
  LogCapture capture;
  // A duplicate name returns the index of the existing entry, here 0, and the list stays at two.
  EXPECT_EQ(SceneManager::AddToBuild("Menu", [](Scene&) {}), 0);
  EXPECT_EQ(SceneManager::SceneCountInBuild(), 2);
  EXPECT_EQ(SceneManager::BuildIndexOf("Level"), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"Menu\" is already in the build list"));
}

TEST_F(SceneManagerTest, SynchronousLoadBetweenFramesHappensAtOnceAndAwakesAfterTheBuild) {
  // A Ref tests false once its object is destroyed, so it can be checked after the load, when a
  // raw pointer would dangle.
  Ref<GameObject> old = GameObject::Create("old")->GetRef();
  SceneManager::sceneLoaded += [this](Scene& s) { log_.push_back("loaded " + s.Name()); };
  ASSERT_TRUE(SceneManager::LoadScene("Level"));
  EXPECT_FALSE(old);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
  EXPECT_EQ(SceneManager::GetActiveScene()->BuildIndex(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 3) << "a stepped builder runs straight through";
  // No Start appears, because no frame has run since the load.
  EXPECT_EQ(log_, (Strings{"part0.Awake", "part0.OnEnable", "part1.Awake", "part1.OnEnable", "part2.Awake",
                           "part2.OnEnable", "loaded Level"}));
}

class LoadOnUpdate : public Component {
 public:
  TIDECROSS_CLONEABLE(LoadOnUpdate)
  void Update() override { SceneManager::LoadScene(0); }
};

TEST_F(SceneManagerTest, SynchronousLoadDuringAFrameWaitsForItsEnd) {
  GameObject* caller = GameObject::Create("caller");
  caller->AddComponent<LoadOnUpdate>();
  caller->AddComponent<Recorder>(&log_, "caller");
  Ref<GameObject> ref = caller->GetRef();
  // Drops what was logged while the caller was set up, so the expected list begins with the frame.
  log_.clear();
  Frames(1, 0.0f);
  EXPECT_FALSE(ref);
  // The load is requested in Update, yet the caller still gets its LateUpdate. Only then is the
  // old scene torn down, and the new scene's objects wake after that.
  EXPECT_EQ(log_, (Strings{"caller.Start", "caller.Update", "caller.LateUpdate", "caller.OnDisable",
                           "caller.OnDestroy", "menu.Awake", "menu.OnEnable"}));
}

TEST_F(SceneManagerTest, ReloadByBuildIndexGivesFreshObjects) {
  SceneManager::LoadScene(0);
  // The Ref follows this particular object, not the name, so it tells the first "menu" from the
  // one the reload builds.
  Ref<GameObject> first = Find("menu")->GetRef();
  SceneManager::LoadScene(0);
  ASSERT_NE(Find("menu"), nullptr);
  EXPECT_FALSE(first);
  EXPECT_NE(Find("menu")->GetRef().Get(), nullptr);
}

TEST_F(SceneManagerTest, ThrowingSceneLoadedListenerIsLoggedAndTheLoadCompletes) {
  LogCapture capture;
  // The listener runs as part of the load, so an escaping exception could leave the operation
  // unfinished. The test expects it to be logged and isDone still to be set.
  SceneManager::sceneLoaded += [](Scene&) { throw std::runtime_error("listener broke"); };
  auto op = SceneManager::LoadSceneAsync("Menu");
  Frames(2);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Menu");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "listener broke"));
  Frames(1);  // the loop goes on
}

TEST_F(SceneManagerTest, UnknownScenesAreErrorsNotCrashes) {
  LogCapture capture;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene(7));
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  // A failed request still returns an operation, already done and with its error filled in, so
  // code that waits for isDone does not wait forever.
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->error.empty());
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "scene \"Nowhere\" is not in the build list"));
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  Ref<GameObject> old = GameObject::Create("old")->GetRef();
  auto op = SceneManager::LoadSceneAsync("Level");
  // Set before the first frame runs, so the load has no chance to activate by itself.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  // Six frames are more than the three-step builder needs, so the last ones show progress resting
  // at 0.9.
  for (int i = 0; i < 6; ++i) {
    Frames(1);
    progress.push_back(op->progress);
  }
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress[0], progress[2]) << "progress rises while the builder runs";
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(old) << "the old scene stays until activation";
  EXPECT_TRUE(log_.empty()) << "objects of a scene still loading get no calls";
  EXPECT_EQ(Find("part0"), nullptr) << "nor are they found";

  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_FALSE(old);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "part2.Awake"), 1);
}

// The loading flow a keep-alive manager runs: hold activation, show the bar, let go at 0.9.
class Loader : public Component {
 public:
  TIDECROSS_CLONEABLE(Loader)
  void Start() override { StartCoroutine(Load()); }
  // The routine belongs to this component, so the object must survive the scene change it waits
  // for. The test ensures that with DontDestroyOnLoad.
  Routine Load() {
    co_await NextFrame{};
    auto op = SceneManager::LoadSceneAsync("Level");
    op->allowSceneActivation = false;
    while (!op->isDone) {
      bar.push_back(op->progress);
      // Progress stops at 0.9 until activation is allowed, so waiting for 1 here would never end.
      // Since the value is pushed before this check and the loop exits once isDone is set, the
      // last entry in `bar` is 0.9 and not 1.
      if (op->progress >= 0.9f) op->allowSceneActivation = true;
      co_await NextFrame{};
    }
    done = true;
  }
  std::vector<float> bar;
  bool done = false;
};

TEST_F(SceneManagerTest, KeepAliveLoaderDrivesAnAsyncLoadToTheEnd) {
  GameObject* root = GameObject::Create("managers");
  auto* loader = root->AddComponent<Loader>();
  SceneManager::DontDestroyOnLoad(root);
  Frames(10);
  EXPECT_TRUE(loader->done);
  EXPECT_EQ(loader->bar.back(), 0.9f);
  // The object has moved out of the active scene into the separate keep-alive scene, which loads
  // do not unload.
  EXPECT_EQ(root->GetScene(), &SceneManager::KeepAliveScene());
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
}

TEST_F(SceneManagerTest, KeepAliveObjectsSurviveLoadsAndAreFound) {
  GameObject* keep = GameObject::Create("keep");
  keep->AddComponent<Recorder>(&log_, "keep");
  SceneManager::DontDestroyOnLoad(keep);
  SceneManager::LoadScene("Menu");
  SceneManager::LoadScene("Level");
  EXPECT_EQ(Find("keep"), keep);
  // Survival alone is not enough: the object must not be disabled for a moment during either load.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "keep.OnDisable"), 0);
  EXPECT_EQ(SceneManager::GetSceneByName("DontDestroyOnLoad"), keep->GetScene());
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOfAChildIsRefused) {
  LogCapture capture;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  SceneManager::DontDestroyOnLoad(child);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "only works for root objects"));
  // The refused child stays under its parent in the ordinary scene, so the next load destroys it.
  Ref<GameObject> ref = child->GetRef();
  SceneManager::LoadScene("Menu");
  EXPECT_FALSE(ref);
}

TEST_F(SceneManagerTest, ObjectsMadeDuringAStepGoToTheLoadingSceneOthersToTheActiveOne) {
  SceneManager::LoadScene("Menu");
  Scene* menu = SceneManager::GetActiveScene();
  auto op = SceneManager::LoadSceneAsync("Level");
  op->allowSceneActivation = false;
  // This frame runs a builder step, but objects created after it returns belong to the active
  // scene again.
  Frames(1);
  GameObject* between = GameObject::Create("between");
  EXPECT_EQ(between->GetScene(), menu);
  op->allowSceneActivation = true;
  Frames(5);
  // Three roots are the builder's parts. Had "between" gone into the loading scene, there would be
  // four.
  EXPECT_EQ(SceneManager::GetActiveScene()->RootCount(), 3);
}

}  // namespace
}  // namespace platform::testing
