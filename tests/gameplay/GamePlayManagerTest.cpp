// The level controller: the level-only objects by play type, the three level-start events,
// the banner, and leaving a paused level.
#include "LevelFixture.h"
#include "foundation/ScenesManager.h"
#include "platform/core/Scene.h"
#include "services/ScriptedAdNetwork.h"
#include "services/ads/AdsManager.h"

namespace TeamplateGame::test {
namespace {

// Runs a level with ads and scene management on top of the shared fixture. The ad network and
// scene names are registered in the constructor, before Play() adds the managers to the root; the
// tests then act on the controller and read the outcome through network_, scenes_ and the recorded
// events.
class GamePlayManagerTest : public LevelFixture {
 protected:
  // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and the
  // engine owns the network. The scenes get empty loaders, so they can be loaded by name and bring
  // no objects with them.
  GamePlayManagerTest() {
    auto owned = std::make_unique<ScriptedAdNetwork>();
    network_ = owned.get();
    world_.engine().Provide<platform::ads::AdNetwork>(std::move(owned));
    for (const char* scene : {"SelectLanguages", "HomeScene", "IntermediateLoadingScene"})
      platform::SceneManager::AddToBuild(scene, [](platform::Scene&) {});
  }
  // The managers with the ads and scenes, then a level whose level-only objects exist.
  void Play(Playtype type) {
    Managers(type);
    platform::GameObject* root = platform::Find("GameManagers");
    root->AddComponent<AdsManager>();
    scenes_ = root->AddComponent<ScenesManager>();
    Steps();  // the ad network starts
    Level();
    // The slots are filled after Level() has made the controller and before the next step, so the
    // controller's first frame already finds all three objects.
    for (auto* slot : {&manager_->StartPanel, &manager_->Levels, &manager_->EndPoint})
      *slot = platform::GameObject::Create("LevelOnly");
    Steps();
  }
  // Looks at the newest banner alone. The flag is tested first, so back() is not reached while
  // there is no banner.
  bool BannerShowing() const { return network_->banner && network_->banners.back()->showing; }

  // Both pointers only observe. The engine owns the network, and scenes_ stays null until Play()
  // has run.
  ScriptedAdNetwork* network_ = nullptr;
  ScenesManager* scenes_ = nullptr;
};

TEST_F(GamePlayManagerTest, OnlyChallengePlayShowsTheStartPanelLayoutsAndFinish) {
  struct Case {
    Playtype type;
    bool shown;
  } cases[] = {{Playtype::ChalengeType, true},
               {Playtype::FreePlayType, false},
               {Playtype::OnlineType, false},
               {Playtype::NonPlay, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(PlaytypeName(c.type));
    platform::SceneManager::LoadScene("Level2");
    Play(c.type);
    for (const auto* slot : {&manager_->StartPanel, &manager_->Levels, &manager_->EndPoint})
      EXPECT_EQ(slot->Get()->ActiveSelf(), c.shown);
    // The root is marked DontDestroyOnLoad, so the next round's LoadScene would leave it alive.
    // Without this line a second "GameManagers" would join it and the Find() in Play() could
    // return the old one.
    platform::DestroyImmediate(platform::Find("GameManagers"));
  }
}

TEST_F(GamePlayManagerTest, TheLevelStartReportsCarPlayTypeAndMapJoinedWithoutSeparators) {
  Play(Playtype::OnlineType);
  const std::vector<std::string> names = analytics_->Names();
  // "CarCoupe" is "Car" plus the name the fixture's spawnCar gives the car. Searching for it lets
  // other events come earlier, while the play type and map must follow it directly.
  const auto car = std::find(names.begin(), names.end(), "CarCoupe");
  ASSERT_NE(car, names.end());
  ASSERT_LT(car + 2, names.end());
  EXPECT_EQ(*(car + 1), "PlayTypeOnlineType");
  EXPECT_EQ(*(car + 2), "MapLevel2");
  EXPECT_TRUE(BannerShowing());
}

TEST_F(GamePlayManagerTest, LeavingAPausedLevelRestoresTimeAndPlayTypeAndHidesTheBanner) {
  Play(Playtype::ChalengeType);
  ASSERT_TRUE(BannerShowing());
  // Time is stopped here so that the 1.0 expected below can only come from ExitFromGamePlay().
  platform::Time::TimeScale(0.0f);  // the pause screen
  manager_->ExitFromGamePlay();
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  EXPECT_EQ(PlayTypeManager::Instance()->currentPLayType, Playtype::NonPlay);
  EXPECT_EQ(scenes_->CurrentScene(), "HomeScene");
  EXPECT_FALSE(BannerShowing());
}

TEST_F(GamePlayManagerTest, ARestartSendsItsEventAndReloadsTheLastSceneOpened) {
  Play(Playtype::ChalengeType);
  // The fixture loaded Level2 straight through SceneManager, so the scene to go back to is set on
  // ScenesManager by hand.
  scenes_->CurrentScene("Level2");
  // The marker belongs to the loaded scene and is not kept across loads, so its reference turning
  // empty proves a reload. The scene name alone would not, since Level2 is active before the
  // restart too.
  const platform::Ref<platform::GameObject> before = platform::GameObject::Create("Marker");
  manager_->RestartGamePlay();
  EXPECT_EQ(Sent("RestartGamePlay"), 1);
  ASSERT_TRUE(world_.StepUntil([&] { return !before; }, 120)) << "the level scene was not reloaded";
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->Name(), "Level2");
}

}  // namespace
}  // namespace TeamplateGame::test
