// The map scenes as the game loads them: the challenge layout with its start, finish and
// clock, free play on dry spawns with a character, and the map names held against
// content/naming.json.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/PlayTypeManager.h"
#include "foundation/StartPanel.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "gameplay/levels/EndPoint.h"
#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/levels/PreviewTimeLevel.h"
#include "online/ChatBox.h"
#include "online/NetWorkGamePlayManager.h"
#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Light.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/LevelScene.h"
#include "scenes/MapNodeNames.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame {
namespace {

using platform::GameObject;

// Prepares a headless world with physics and UI, the layer table and the four map scenes, but
// loads no map. Each test does that through Play, which picks the play type and the level.
class LevelSceneTest : public ::testing::Test {
 protected:
  LevelSceneTest() : world_({.physics = true, .ui = true, .dataDir = folder_.Path().string()}) {
    platform::Layers::LoadTable(platform::Application::ContentPath() + "/layers.json");
    // The lambda keeps a copy of the pointer, not a reference to the loop variable. It points to a
    // string literal, so it is still valid when the scene is built long after the loop has ended.
    for (const char* map : {"Level1", "Level2", "Level3", "FullMap"})
      platform::SceneManager::AddToBuild(
          map, [map](platform::Scene& scene) { return BuildLevelScene(scene, map); });
  }
  // The layer table is static and would otherwise carry over into tests that run later in the same
  // process.
  ~LevelSceneTest() override { platform::Layers::Reset(); }

  // The managers are made and filled in before the scene loads, so the map is built with the play
  // type and level index already set. DontDestroyOnLoad keeps them through the load, and three
  // steps then let the new scene get going. Free play leaves the level index at 0.
  void Play(Playtype type, const char* map, int levelIndex = 0) {
    GameObject* root = GameObject::Create("GameManagers");
    platform::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<PlayTypeManager>()->currentPLayType = type;
    levels_ = root->AddComponent<LevelDataManager>();
    levels_->CurrentLevelIndex = levelIndex;
    platform::SceneManager::LoadScene(map);
    world_.Step(3);
  }
  // A node of the map model, or a root object of the scene.
  static GameObject* Find(const std::string& name) {
    // A direct hit by name wins. Otherwise each map that is present is searched in depth, and maps
    // that are not loaded are passed over. The result is null when nothing matches, so callers
    // assert before using it.
    if (GameObject* root = platform::Find(name)) return root;
    for (const char* map : {"Level1", "Level2", "Level3", "FullMap"})
      if (GameObject* root = platform::Find(map))
        if (platform::Transform* found = root->transform().FindDeep(name)) return &found->gameObject();
    return nullptr;
  }

  // Declared before world_ because the world's data directory is inside it. Members are destroyed
  // in reverse order, so the folder also outlasts the world.
  TempFolder folder_;
  platform::test::HeadlessWorld world_;
  // Set by Play and owned by the GameManagers object, so it must not be used once that object has
  // been destroyed.
  LevelDataManager* levels_ = nullptr;
};

TEST_F(LevelSceneTest, AChallengeLevelStartsOnItsLayoutsStartWithItsFinishAndClock) {
  // The level index runs on across the maps, ten to a map, and the remainder picks the layout: 0
  // gives layout 0, 13 gives 3 and 29 gives 9, the last one.
  struct Case {
    const char* map;
    int index;
  } cases[] = {{"Level1", 0}, {"Level2", 13}, {"Level3", 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    Play(Playtype::ChalengeType, c.map, c.index);
    const GamePlayManager* manager = GamePlayManager::Instance();
    ASSERT_NE(manager, nullptr);
    // A challenge offers a single start, unlike free play with its choice of spawns.
    ASSERT_EQ(manager->CarReference.size(), 1u);
    const GameObject* start = manager->CarReference[0].Get();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Name(), MapNodes::kLayoutStart);
    GameObject* layouts = Find(MapNodes::kLayoutsRoot);
    ASSERT_NE(layouts, nullptr);
    EXPECT_TRUE(layouts->ActiveSelf());
    // Exactly one layout may be active. For index 13 that is child 3, and each of its siblings has
    // to be off.
    for (int i = 0; i < layouts->transform().ChildCount(); ++i)
      EXPECT_EQ(layouts->transform().GetChild(i)->gameObject().ActiveSelf(), i == c.index % 10) << i;
    // The start's name does not tell which layout it belongs to, so its parent is compared with
    // the active layout by address.
    EXPECT_EQ(&start->transform().Parent()->gameObject(),
              &layouts->transform().GetChild(c.index % 10)->gameObject());
    ASSERT_NE(manager->EndPoint.Get(), nullptr);
    EXPECT_NE(manager->EndPoint.Get()->GetComponent<EndPoint>(), nullptr);

    const GameObject* car = manager->CurrentCar();
    ASSERT_NE(car, nullptr);
    // Only x and z are compared, so the height at which the car sits does not matter. Half a unit
    // leaves room for movement during the steps in Play.
    EXPECT_LT(glm::distance(glm::vec2(car->transform().Position().x, car->transform().Position().z),
                            glm::vec2(start->transform().Position().x, start->transform().Position().z)),
              0.5f);
    ASSERT_NE(Find("VehicleCamera"), nullptr);
    EXPECT_EQ(Find("VehicleCamera")->GetComponent<platform::VehicleCamera>()->playerCar.Get(), car);

    // The start panel holds the game, the clock hidden, until the player starts.
    GameObject* startPanel = manager->StartPanel.Get();
    ASSERT_NE(startPanel, nullptr);
    EXPECT_TRUE(startPanel->ActiveSelf());
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(PreviewTimeLevel::Instance(), nullptr);
    // Raises the button's click event directly, with no pointer involved, so this tests what the
    // button does and not whether it can be reached on screen.
    startPanel->GetComponent<StartPanel>()->PlayButton.Get()->onClick.Invoke();
    // The effects of the click are read only after a step has run.
    world_.Step();
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(startPanel->ActiveSelf());
    const PreviewTimeLevel* timer = PreviewTimeLevel::Instance();
    ASSERT_NE(timer, nullptr);
    // One time for each of the ten layouts. The size is asserted first because the next line
    // indexes the list by the same remainder, up to 9.
    ASSERT_EQ(timer->LevelTimes.size(), 10u);
    EXPECT_GT(timer->LevelTimes[static_cast<size_t>(c.index % 10)], 0.0f);
    EXPECT_FALSE(CharacterDataManager::Instance()->HasCharacter()) << "no character in challenge play";
    ASSERT_NE(Find(MapNodes::kSun), nullptr);
    EXPECT_NE(Find(MapNodes::kSun)->GetComponent<platform::Light>(), nullptr);
    // The root survives scene loads, so it is removed by hand and the next case starts with only
    // its own managers.
    platform::DestroyImmediate(platform::Find("GameManagers"));
  }
}

TEST_F(LevelSceneTest, FreePlayStartsOnADrySpawnWithACharacterAndNoLevelObjects) {
  Play(Playtype::FreePlayType, "FullMap");
  const GamePlayManager* manager = GamePlayManager::Instance();
  ASSERT_NE(manager, nullptr);
  // A lower bound, so that spawns can be added to the map without touching this test.
  EXPECT_GE(manager->CarReference.size(), 8u);
  for (const auto& spawn : manager->CarReference)
    EXPECT_EQ(spawn.Get()->transform().Parent()->gameObject().Name(), MapNodes::kSpawnRoot);
  EXPECT_EQ(PreviewTimeLevel::Instance(), nullptr);
  EXPECT_EQ(manager->StartPanel.Get(), nullptr) << "free play starts at once";
  EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
  ASSERT_NE(manager->CurrentCar(), nullptr);
  const CharacterDataManager* characters = CharacterDataManager::Instance();
  ASSERT_TRUE(characters->HasCharacter());
  // The character has already been created, but stays inactive for as long as the player is in the
  // car.
  EXPECT_FALSE(characters->CurrentCharacter.Get()->ActiveSelf()) << "the player starts in the car";
  const UIGamePlayReferenes* ui = UIGamePlayReferenes::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->CarControlPanel.Get()->ActiveSelf());
  EXPECT_FALSE(ui->CharacterControlPanel.Get()->ActiveSelf());
  // Driving off the spawn: the panel feeds the car from the keys.
  platform::Input::InjectAxis("Vertical", 1.0f);
  // The injected axis stays in force for all these steps, like a key held down.
  world_.Step(120);
  // An empty optional withdraws the injected value. Input is shared static state, so the held key
  // would otherwise last beyond this test.
  platform::Input::InjectAxis("Vertical", std::nullopt);
  EXPECT_GT(manager->CurrentVehicle()->Speed(), 5.0f);
}

// Needs no fixture, since it only compares constants with the JSON table. A key missing from the
// table makes at throw, which ends the test there.
TEST(MapNodeNames, TheBuildersNamesAreTheNamingTablesOnes) {
  std::ifstream in(platform::Application::ContentPath() + "/naming.json");
  const nlohmann::json naming = nlohmann::json::parse(in);
  const nlohmann::json& map = naming.at("map");
  EXPECT_EQ(MapNodes::kLayoutsRoot, map.at("layoutsRoot").get<std::string>());
  EXPECT_EQ(MapNodes::kLayoutCount, map.at("layoutCount").get<int>());
  EXPECT_EQ(MapNodes::kLayoutStart, map.at("layoutStart").get<std::string>());
  EXPECT_EQ(MapNodes::kLayoutFinish, map.at("layoutFinish").get<std::string>());
  EXPECT_EQ(MapNodes::kSpawnRoot, map.at("spawnRoot").get<std::string>());
  EXPECT_EQ(MapNodes::kWater, map.at("water").get<std::string>());
  EXPECT_EQ(MapNodes::kRoute, map.at("route").get<std::string>());
  EXPECT_EQ(MapNodes::kDeepWaterRoute, map.at("deepWaterRoute").get<std::string>());
  // Here the constant is checked as a key of "extras", not as a value, so only its presence
  // counts.
  EXPECT_TRUE(naming.at("extras").contains(MapNodes::kLevelTimes));
}

// Level1 is loaded in free play as well, so a map that also serves challenges is covered by the
// same rule.
TEST_F(LevelSceneTest, EveryMapCarriesTheOnlinePartsWhichStayOutOfOfflinePlay) {
  for (const char* map : {"Level1", "FullMap"}) {
    SCOPED_TRACE(map);
    Play(Playtype::FreePlayType, map);
    // The true argument includes inactive objects, so null means that the component is gone and
    // not merely hidden.
    EXPECT_EQ(platform::FindObjectOfType<NetWorkGamePlayManager>(true), nullptr) << "removed outside a room";
    // Inactive objects are included here for the opposite reason: the chat is expected to exist
    // while hidden, and a search of active objects would miss it.
    const ChatBox* chat = platform::FindObjectOfType<ChatBox>(true);
    ASSERT_NE(chat, nullptr) << "the room chat is on the level's canvas";
    // ActiveInHierarchy also counts a chat that is hidden through an inactive parent, which
    // ActiveSelf would report as active.
    EXPECT_FALSE(chat->gameObject().ActiveInHierarchy()) << "and hidden outside a room";
  }
}

}  // namespace
}  // namespace TeamplateGame
