/*
 * Builds a small playable level without a display and gives tests short ways to drive and read it.
 * The constructor prepares the world, the event recorder and an empty Level2; a test then calls
 * Managers(), sets the level it wants, calls Level() and runs frames with Steps(). What Managers()
 * makes outlives scene loads, while what Level() makes goes with the scene, so a test can load
 * Level2 again and build a second level under the same managers. The read helpers follow pointers
 * that Level() fills in, so they are valid only after it.
 */
#pragma once
// A headless level: the persistent managers a level reads (play type, level records,
// analytics into a recorder) over a fresh data folder, and one scene with flat ground, spawn
// points, a GamePlayManager that spawns a plain physics car, the completion panel and the
// timer. Tests add what they exercise and step frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/PlayTypeManager.h"
#include "gameplay/CarPlacement.h"
#include "gameplay/CarPointsReference.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/levels/CompleteLevelPanel.h"
#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/levels/PreviewTimeLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "services/AnalyticsDoubles.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {

// The raw pointers own nothing. A further call to Managers() or Level() overwrites them, so they
// refer to the latest set of objects.
class LevelFixture : public ::testing::Test {
 protected:
  // Serves as both the physics step and the default frame length, so 50 default steps make one
  // second of game time.
  static constexpr float kStep = 0.02f;

  LevelFixture() : world_({.physics = true, .fixedDelta = kStep, .dataDir = folder_.Path().string()}) {
    auto recorder = std::make_unique<RecordingEngineAnalytics>();
    // Taken before the move, which leaves the unique_ptr empty. The engine owns the recorder from
    // then on.
    analytics_ = recorder.get();
    world_.engine().Provide<EngineAnalytics>(std::move(recorder));
    // The loader is empty, so the level's objects come from Level() alone and a reload gives a
    // bare scene.
    platform::SceneManager::AddToBuild("Level2", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Level2");
  }

  // The persistent root: play type, level records (from whatever the data folder holds), analytics.
  void Managers(Playtype playType = Playtype::ChalengeType) {
    platform::GameObject* root = platform::GameObject::Create("GameManagers");
    platform::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<PlayTypeManager>()->currentPLayType = playType;
    // The records are read, and the file completed, while the component is being added: tests
    // check levelData and the file straight after Managers() with no step between. A file meant to
    // be loaded must therefore be planted earlier.
    levels_ = root->AddComponent<LevelDataManager>();
    root->AddComponent<AnalyticsManager>();
  }

  // The level: ground, two spawn points, the controller, the result panel and the timer.
  void Level(std::vector<float> times = std::vector<float>(10, 60.0f)) {
    Ground();
    // A second Level() in one test would otherwise keep references to the spawn points of the
    // scene before.
    spawns_.clear();
    for (float x : {0.0f, 40.0f}) {
      platform::GameObject* point = platform::GameObject::Create("Spawn");
      point->transform().Position({x, 1.0f, 0.0f});
      spawns_.push_back(point->GetRef());
    }
    manager_ = platform::GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
    // The wiring from here on happens before any frame runs. Level() does not step by itself, so
    // the caller needs at least one Steps() before the car and timer have started.
    manager_->CarReference = spawns_;
    // Captures nothing, so the function does not depend on the fixture's lifetime. The exit point
    // is a child of the car, 1.5 to the side in the car's own space, and so moves along with it.
    manager_->spawnCar = [](const platform::Transform& at) {
      platform::GameObject* car = platform::VehicleBuilder::Create({}, at.Position(), at.Rotation());
      car->Name("Coupe");
      car->AddComponent<CarPlacement>();
      platform::GameObject* getOut = platform::GameObject::Create("GetOut");
      getOut->transform().SetParent(&car->transform(), false);
      getOut->transform().LocalPosition({-1.5f, 0.0f, 0.0f});
      car->AddComponent<CarPointsReference>()->GetOutTransform = getOut->GetRef();
      return car;
    };
    platform::GameObject* panelRoot = platform::GameObject::Create("CompleteLevelPanel");
    platform::GameObject* panel = Child(*panelRoot, "Panel");
    // The panel starts hidden, so PanelShown() turns true only once something opens it. The
    // component sits on the parent, which stays active meanwhile.
    panel->SetActive(false);
    complete_ = panelRoot->AddComponent<CompleteLevelPanel>();
    complete_->Panel = panel->GetRef();
    complete_->TopText = Child(*panel, "TopText")->AddComponent<platform::ui::Text>();
    complete_->NextLevelButton = Child(*panel, "NextLevelButton")->AddComponent<platform::ui::Button>();
    complete_->ReplayButton = Child(*panel, "ReplayButton")->AddComponent<platform::ui::Button>();
    timer_ = platform::GameObject::Create("Timer")->AddComponent<PreviewTimeLevel>();
    // One time for each position in a map, not for each level: level index 11 uses entry 1. That
    // is why ten entries serve all thirty levels.
    timer_->LevelTimes = std::move(times);
    timer_->TimeText = timer_->gameObject().AddComponent<platform::ui::Text>();
  }

  static platform::GameObject* Child(platform::GameObject& parent, std::string name) {
    platform::GameObject* child = platform::GameObject::Create(std::move(name));
    child->transform().SetParent(&parent.transform(), false);
    return child;
  }

  void Ground() {
    // Half the side, giving a square 1000 across at height 0. Its two triangles share the diagonal
    // from corner 0 to corner 2, and both index orders give a normal pointing up by the right-hand
    // rule; a changed order would turn a face over.
    const float h = 500.0f;
    platform::GameObject::Create("Ground")->AddComponent<platform::MeshCollider>()->SetMesh(
        {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
  }

  void Steps(int n = 1, float delta = kStep) { world_.Step(n, delta); }

  platform::GameObject* Car() const { return manager_->CurrentCar(); }
  platform::VehicleController* Vehicle() const { return manager_->CurrentVehicle(); }
  bool PanelShown() const { return complete_->Panel.Get()->ActiveSelf(); }
  bool NextShown() const { return complete_->NextLevelButton.Get()->gameObject().ActiveSelf(); }
  const std::string& Title() const { return complete_->TopText.Get()->text(); }
  std::string File(const std::string& name) const {
    return platform::Storage::ReadFile(folder_ / name).ValueOr("<none>");
  }
  // Returns void because ASSERT_TRUE can only be used in such a function. Call it before
  // Managers() if the managers are to see the file.
  void Plant(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(platform::Storage::WriteFileAtomic(folder_ / name, bytes));
  }
  // Event names sent so far that equal `name`.
  int Sent(const std::string& name) const {
    int count = 0;
    // The comparison adds 1 for an equal name and 0 otherwise; a name that merely contains `name`
    // does not count.
    for (const std::string& sent : analytics_->Names()) count += sent == name;
    return count;
  }

  // Must stay declared before world_: members are initialised in declaration order and the world's
  // dataDir comes from this folder. Destruction runs the other way, so the folder also outlives
  // the world.
  TempFolder folder_;
  platform::test::HeadlessWorld world_;
  RecordingEngineAnalytics* analytics_ = nullptr;
  LevelDataManager* levels_ = nullptr;
  GamePlayManager* manager_ = nullptr;
  CompleteLevelPanel* complete_ = nullptr;
  PreviewTimeLevel* timer_ = nullptr;
  std::vector<platform::Ref<platform::GameObject>> spawns_;
};

}  // namespace TeamplateGame::test
