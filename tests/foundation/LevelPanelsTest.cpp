/*
 * Drives the start overlay, the in-level corner buttons and the pause screen, and checks their
 * effect on the global time scale, the ads and the loaded scene. Panels are built under one canvas
 * and, where fields must be set first, kept inactive until they are filled in. Clicks go through
 * UiDriver by object name, while the pause screen's handlers are called directly. The time scale
 * is shared by the whole process, so the fixture puts it back to 1 after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HomeUiFixture.h"
#include "foundation/GameConstant.h"
#include "foundation/MainScreenPanel.h"
#include "foundation/PausePanel.h"
#include "foundation/ScenesManager.h"
#include "foundation/StartPanel.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "platform/core/Time.h"
#include "platform/ui/UiFactory.h"
#include "services/ScriptedAdNetwork.h"
#include "services/ads/AdsManager.h"

namespace TeamplateGame::test {
namespace {

using platform::Time;
using platform::ui::UiDriver;
using platform::ui::UiFactory;

// A level's screen over the persistent root with the ads manager on a scripted network.
class LevelPanelsTest : public HomeUiTest {
 protected:
  // The scripted network is provided before the ads manager is added, so the manager finds it. The
  // raw pointer is taken before the move because the engine owns the network afterwards. One frame
  // then passes before the interstitial is reported as loaded, which makes it ready to show.
  LevelPanelsTest() {
    auto network = std::make_unique<ScriptedAdNetwork>();
    ads_ = network.get();
    engine_.Provide<platform::ads::AdNetwork>(std::move(network));
    settings_->gameObject().AddComponent<AdsManager>();
    Frames(1);
    ads_->interstitial->Loaded();
    canvas_ = &UiFactory::CreateCanvas("Level")->gameObject();
  }
  // Several tests end with time stopped, and a scale left at 0 would carry over into the next one.
  ~LevelPanelsTest() override { Time::TimeScale(1.0f); }

  // Pass active as false when a component's fields must be set before it wakes, then activate the
  // returned object. The canvas must exist already, as it becomes the parent.
  platform::GameObject* Panel(const char* name, bool active = true) {
    platform::GameObject* panel = UiFactory::CreateObject(*canvas_, name);
    panel->SetActive(active);
    return panel;
  }

  ScriptedAdNetwork* ads_ = nullptr;
  platform::GameObject* canvas_ = nullptr;
};

TEST_F(LevelPanelsTest, TheStartOverlayHoldsTimeUntilPlay) {
  // The timer appears only if the level is timed and a timer object is assigned. The third case
  // leaves TimeText null, and Play must still start the game.
  const struct {
    bool timed;
    bool haveTimer;
    bool timerShown;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    platform::GameObject* overlay = Panel("StartPanel", false);
    platform::GameObject* timer = c.haveTimer ? Panel("TimeText", false) : nullptr;
    auto* start = overlay->AddComponent<StartPanel>();
    start->PlayButton = UiFactory::CreateButton(*overlay, "PlayButton", "Play");
    start->TimeText = timer;
    start->timeShouldWork = c.timed;
    overlay->SetActive(true);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "stopped from the first frame";
    ASSERT_TRUE(UiDriver::Click("PlayButton"));
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(overlay->ActiveSelf());
    if (timer) {
      EXPECT_EQ(timer->ActiveSelf(), c.timerShown) << c.timed;
    }
    // Removed at once so that the next case's click on "PlayButton" can't find this overlay's
    // button.
    platform::DestroyImmediate(overlay);
    if (timer) platform::DestroyImmediate(timer);
  }
}

TEST_F(LevelPanelsTest, PauseShowsTheLevelsSettingsOverAStoppedGameWithoutTheBanner) {
  platform::GameObject* settings = Panel("SettingPanel", false);
  // The reference holder is never handed to the corner screen, so the pause button has to find the
  // settings panel through it.
  auto* level = Panel("LevelUi")->AddComponent<UIGamePlayReferenes>();
  level->SettingPanel = settings;
  AdsManager::Instance()->ShowBaner();
  ASSERT_TRUE(ads_->banner->IsShowing());
  platform::GameObject* corner = Panel("MainScreen", false);
  auto* screen = corner->AddComponent<MainScreenPanel>();
  screen->PauseButton = UiFactory::CreateButton(*corner, "PauseButton", "II");
  screen->NextMusicButton = UiFactory::CreateButton(*corner, "NextMusicButton", ">>");
  // Moves the second button away from the pause button so that neither covers the other when
  // clicked.
  screen->NextMusicButton->gameObject().GetComponent<platform::ui::RectTransform>()->anchoredPosition = {0,
                                                                                                         200};
  corner->SetActive(true);
  Frames(2);

  ASSERT_TRUE(UiDriver::Click("PauseButton"));
  EXPECT_TRUE(settings->ActiveSelf());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FALSE(ads_->banner->IsShowing());
  // An interstitial is due on every second request. Pausing makes the first, so nothing shows yet,
  // and the next-music click makes the second.
  EXPECT_EQ(ads_->interstitial->record->shows, 0) << "the first request of two";
  ASSERT_TRUE(UiDriver::Click("NextMusicButton"));
  EXPECT_EQ(ads_->interstitial->record->shows, 1) << "pause and next music share the count";
}

// No frame is stepped here, so the time scale must change within the activation and deactivation
// calls themselves.
TEST_F(LevelPanelsTest, ThePauseScreenStopsTimeWhileShown) {
  platform::GameObject* pause = Panel("PausePanel", false);
  pause->AddComponent<PausePanel>();
  pause->SetActive(true);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  pause->SetActive(false);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// Restart and home from the pause screen, with and without the level controller.
struct PauseCase {
  bool level;  // a level controller is running
  bool home;   // the home button, else restart
  // The exact list of events expected while leaving. Empty means that none may be recorded.
  std::vector<std::string> events;
};

class PauseLeavesTest : public LevelPanelsTest, public ::testing::WithParamInterface<PauseCase> {
 protected:
  PauseLeavesTest() {
    // Both scenes are registered with empty builders, so leaving the level has something to load
    // without building the real screens.
    platform::SceneManager::AddToBuild(std::string(GameConstant::IntermediateScene), [](platform::Scene&) {});
    platform::SceneManager::AddToBuild(std::string(GameConstant::HomeScene), [](platform::Scene&) {});
    scenes_ = settings_->gameObject().AddComponent<ScenesManager>();
    scenes_->currentScene = "Fixture";  // the level, as opening it through the manager leaves it
    pause_ = Panel("PausePanel")->AddComponent<PausePanel>();
    if (GetParam().level) {
      // The level controller of a level scene, registered without running its level.
      platform::GameObject* holder = platform::GameObject::Create("GamePlayManager");
      // Deactivated before the controller is added so that it doesn't wake, which is why
      // SetInstance has to be called by hand.
      holder->SetActive(false);
      holder->AddComponent<GamePlayManager>()->SetInstance();
    }
    Frames(1);
    // Drops what was recorded during set-up, so the test sees only the events caused by leaving.
    TakeEvents();
  }
  ScenesManager* scenes_ = nullptr;
  PausePanel* pause_ = nullptr;
};

TEST_P(PauseLeavesTest, LeavesWithTimeRunningAndTheLevelGone) {
  const PauseCase& c = GetParam();
  // Puts the game in its paused state first. Both ways out must restore the scale before the next
  // scene runs, and the check comes before any further frame.
  Time::TimeScale(0.0f);
  if (c.home)
    pause_->BackToHomeSceneButton();
  else
    pause_->RestartGameButton();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(TakeEvents(), c.events);
  // The search includes inactive objects, so merely hiding the pause screen wouldn't pass. Sixty
  // steps is the limit.
  ASSERT_TRUE(world_.StepUntil([] { return platform::FindObjectOfType<PausePanel>(true) == nullptr; }, 60))
      << "the level scene was left";
  if (c.home) {
    EXPECT_EQ(scenes_->currentScene, GameConstant::HomeScene);
  }
}

// Only a restart with a running level controller raises RestartGamePlay. Going home raises nothing
// in either case, and without a controller both buttons must still work.
INSTANTIATE_TEST_SUITE_P(Leaves, PauseLeavesTest,
                         ::testing::Values(PauseCase{false, false, {}}, PauseCase{false, true, {}},
                                           PauseCase{true, false, {"RestartGamePlay"}},
                                           PauseCase{true, true, {}}));

}  // namespace
}  // namespace TeamplateGame::test
