// The scene flow: the first scene from the launch counter, the loading routine and its bar,
// one load at a time, and the refusals that leave the player where they are.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "GameLaunch.h"
#include "foundation/GameDataManager.h"
#include "foundation/LoadNextScene.h"
#include "foundation/ScenesManager.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/netview/NetworkService.h"
#include "platform/ui/UiFactory.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame {
namespace {

using platform::Scene;
using platform::SceneManager;

// ---- first scene ----

struct FirstSceneCase {
  int32_t storedCounter;  // before this launch counts itself
  const char* firstScene;
};

class FirstSceneTest : public ::testing::TestWithParam<FirstSceneCase> {};

TEST_P(FirstSceneTest, TheLaunchCounterPicksTheScene) {
  GameLaunch game;
  // Written before Launch(), which counts itself on top of the stored number: stored 1 is launch 2
  // and still opens SelectLanguages, stored 2 is launch 3 and opens HomeScene.
  game.Write("GameInfoData", R"({"gameLunched":)" + std::to_string(GetParam().storedCounter) + "}");
  game.Launch();
  ASSERT_NE(ScenesManager::Instance(), nullptr);
  EXPECT_EQ(ScenesManager::Instance()->CurrentScene(), GetParam().firstScene)
      << "launch " << GameDataManager::Instance()->GameLunched();
}

// The largest value the counter can hold. One more launch cannot be added to it within int32_t,
// and the expected scene is still HomeScene, not the one for a low counter.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
INSTANTIATE_TEST_SUITE_P(Launches, FirstSceneTest,
                         ::testing::Values(FirstSceneCase{0, "SelectLanguages"},
                                           FirstSceneCase{1, "SelectLanguages"},
                                           FirstSceneCase{2, "HomeScene"}, FirstSceneCase{6, "HomeScene"},
                                           FirstSceneCase{kMax, "HomeScene"}));

// ---- loading ----

// A persistent ScenesManager and a build list of small scenes: a start scene, the loading
// scene with its bar, and targets whose builders take a given number of steps.
class SceneFlowTest : public ::testing::Test {
 protected:
  // Order matters: the scenes enter the build list before Start is loaded, and the manager is
  // created after it and marked to survive later scene changes. Clearing activated at the end
  // drops the entry left by Start, so tests see only their own scenes.
  SceneFlowTest() {
    SceneManager::AddToBuild("Start", [](Scene&) {});
    SceneManager::AddToBuild("IntermediateLoadingScene", [this](Scene&) {
      platform::GameObject* canvas = &platform::ui::UiFactory::CreateCanvas("LoadingCanvas")->gameObject();
      platform::ui::Slider* bar = platform::ui::UiFactory::CreateSlider(*canvas, "Bar", 0.0f, 1.0f, 0.0f);
      // Records each change the bar reports, which lets a test judge the whole course of the load
      // afterwards and not just the values it happened to sample.
      bar->onValueChanged.Add([this](float value) { barValues.push_back(value); });
      loadingBar = bar;
      canvas->AddComponent<LoadNextScene>()->loadingSlider = bar;
    });
    AddTarget("Quick", 0);
    AddTarget("Slow", 6);
    AddTarget("HomeScene", 1);
    SceneManager::sceneLoaded.Add([this](Scene& scene) { activated.push_back(scene.Name()); });
    SceneManager::LoadScene("Start");
    platform::GameObject* root = platform::GameObject::Create("GameManagers");
    manager = root->AddComponent<ScenesManager>();
    SceneManager::DontDestroyOnLoad(root);
    activated.clear();
  }

  // Registers a scene whose builder pauses for the given number of frames before creating its root
  // object. Slow, with 6, leaves time to watch a load in progress; Quick, with 0, does not pause.
  // The count in builds goes up when a build begins, not when it ends.
  void AddTarget(const std::string& name, int steps) {
    // A coroutine lambda reads its captures from the lambda object, not from its own frame, so the
    // stored builder has to stay alive until its routine has finished.
    SceneManager::AddToBuild(name, [this, name, steps](Scene&) -> platform::Routine {
      ++builds[name];
      for (int i = 0; i < steps; ++i) co_await platform::NextFrame{};
      platform::GameObject::Create(name + "Root");
    });
  }

  // The scene really running. manager->CurrentScene() differs from it during a load, since it
  // names the target as soon as a request is accepted.
  std::string Active() const { return SceneManager::GetActiveScene()->Name(); }

  // Being declared first, the world is built before the other members and destroyed after them,
  // loadingBar included.
  platform::test::HeadlessWorld world{{.ui = true}};
  ScenesManager* manager = nullptr;
  // Tested before use, because the slider belongs to the loading scene and is gone once that scene
  // is replaced or a test destroys it.
  platform::Ref<platform::ui::Slider> loadingBar;
  std::vector<float> barValues;
  std::vector<std::string> activated;
  std::map<std::string, int> builds;
};

TEST_F(SceneFlowTest, AYieldingBuilderFillsTheBarInStepsAndNeverPastTheLoad) {
  ASSERT_TRUE(manager->OpenSceneAfterIntermediate("Slow"));
  EXPECT_EQ(manager->CurrentScene(), "Slow");
  bool activationSeen = false;
  // The predicate doubles as an observer: it runs again as the world steps, so the checks inside
  // it sample the load along the way.
  ASSERT_TRUE(world.StepUntil([&] {
    // There may be no load yet, or no bar before the loading scene is built and after Slow
    // replaces it; such samples are skipped.
    if (const auto& load = manager->CurrentLoad(); load && loadingBar) {
      EXPECT_LE(loadingBar->Value(), load->progress) << "the bar shows no more than the load";
      if (load->allowSceneActivation && !load->isDone) {
        // Proves that at least one sample fell between the permission to activate and the end of
        // the load. Without it the 0.9 check could pass by never running.
        activationSeen = true;
        EXPECT_GE(load->progress, 0.9f) << "activation only from 0.9 on";
      }
    }
    return Active() == "Slow";
  }));
  EXPECT_TRUE(activationSeen);
  EXPECT_TRUE(manager->CurrentLoad()->isDone);
  EXPECT_FLOAT_EQ(manager->CurrentLoad()->progress, 1.0f);
  EXPECT_EQ(activated, (std::vector<std::string>{"IntermediateLoadingScene", "Slow"}));
  // The set drops repeated values, so this asks for three different positions and not just three
  // notifications.
  EXPECT_GE(std::set<float>(barValues.begin(), barValues.end()).size(), 3u) << "the bar moves in steps";
  for (float value : barValues) EXPECT_LE(value, 0.9f) << "set only while activation was held";
  EXPECT_FALSE(manager->Loading());
}

TEST_F(SceneFlowTest, TwoRequestsInOneFrameBuildTheSceneOnce) {
  platform::LogCapture log;
  EXPECT_TRUE(manager->OpenSceneAfterIntermediate("Quick"));
  // The first request is still pending, so both the routed and the direct way of opening a scene
  // have to be refused.
  EXPECT_FALSE(manager->OpenSceneAfterIntermediate("Slow"));
  EXPECT_FALSE(manager->OpenScene("Quick"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "another scene is loading"));
  ASSERT_TRUE(world.StepUntil([&] { return Active() == "Quick" && !manager->Loading(); }));
  EXPECT_EQ(builds["Quick"], 1);
  // count does not insert a missing key as operator[] would; 0 shows that the refused scene's
  // builder never began.
  EXPECT_EQ(builds.count("Slow"), 0u);
  EXPECT_EQ(manager->CurrentScene(), "Quick") << "the refused request changed nothing";
  EXPECT_EQ(platform::FindObjectsOfType<ScenesManager>().size(), 1u);
}

TEST_F(SceneFlowTest, AnUnknownSceneLeavesThePlayerWhereTheyAre) {
  // Sets the remembered name without loading anything, which gives the refused requests below a
  // value they could wrongly overwrite.
  manager->CurrentScene("Quick");
  platform::LogCapture log;
  EXPECT_FALSE(manager->OpenSceneAfterIntermediate("Nowhere"));
  EXPECT_FALSE(manager->OpenScene("Nowhere"));
  // Gives a load started by mistake a few frames in which to show itself.
  world.Step(5);
  EXPECT_EQ(Active(), "Start") << "the loading scene was never entered";
  EXPECT_TRUE(activated.empty());
  EXPECT_EQ(manager->CurrentScene(), "Quick");
  // One message for each of the two refused calls.
  EXPECT_EQ(log.Count("\"Nowhere\") refused: the scene is not in the build list"), 2);
}

TEST_F(SceneFlowTest, GoingHomePassesThroughTheLoadingScene) {
  manager->GoToHomeScene();
  ASSERT_TRUE(world.StepUntil([&] { return Active() == "HomeScene"; }));
  EXPECT_EQ(activated, (std::vector<std::string>{"IntermediateLoadingScene", "HomeScene"}));
  EXPECT_EQ(manager->CurrentScene(), "HomeScene");
}

TEST_F(SceneFlowTest, TheRoutineOutlivesTheLoadingSceneAndABarThatIsGone) {
  ASSERT_TRUE(manager->OpenSceneAfterIntermediate("Slow"));
  // Slow is used because its six pauses keep the load running while the test enters the loading
  // scene, steps two frames more and removes the bar.
  ASSERT_TRUE(world.StepUntil([&] { return Active() == "IntermediateLoadingScene" && manager->Loading(); }));
  world.Step(2);
  ASSERT_TRUE(loadingBar);
  // From here on the load has no slider to fill and must still reach Slow and end the loading
  // state.
  platform::Destroy(&loadingBar->gameObject());
  ASSERT_TRUE(world.StepUntil([&] { return Active() == "Slow"; }));
  EXPECT_FALSE(manager->Loading());
}

TEST_F(SceneFlowTest, OpenCurrentSceneAndRestartReloadTheLastScene) {
  manager->CurrentScene("Quick");
  ASSERT_TRUE(manager->OpenCurrentScene());
  // Waiting for Loading() to clear matters as much as the scene name, since a request made during
  // a load is refused and RestartScene would fail.
  ASSERT_TRUE(world.StepUntil([&] { return Active() == "Quick" && !manager->Loading(); }));
  EXPECT_EQ(activated, (std::vector<std::string>{"Quick"})) << "directly, without the bar";
  ASSERT_TRUE(manager->RestartScene());
  EXPECT_EQ(activated, (std::vector<std::string>{"Quick", "Quick"})) << "between frames: at once";
  EXPECT_EQ(builds["Quick"], 2);
}

TEST_F(SceneFlowTest, TheRoomLoadsOnlyItsOnlineScenesThroughTheManager) {
  SceneManager::AddToBuild("FullMap", [](Scene&) {});
  platform::LogCapture log;
  // Quick is in the build list, so this refusal rests on the scene not counting as an online one,
  // unlike the refusal of an unknown scene.
  manager->OpenOnlineScene("Quick");
  world.Step(3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Room scene 'Quick' refused: not an online scene"));
  EXPECT_EQ(Active(), "Start");
  manager->OpenOnlineScene("FullMap");
  ASSERT_TRUE(world.StepUntil([&] { return Active() == "FullMap"; }));
  // The single entry shows that an online scene opens without passing through the loading scene.
  EXPECT_EQ(activated, (std::vector<std::string>{"FullMap"}));
}

}  // namespace
}  // namespace TeamplateGame
