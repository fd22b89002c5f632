/*
 * Builds a playable level from a map model in steps spread over frames: map with colliders and
 * sun, water and layouts, cameras and character, then interface and game manager. Nodes found by
 * name in the model decide what is added, and many of them may be absent. The steps depend on each
 * other: the cameras exist before the character template that looks them up, the water before
 * spawn points are tested against it, and the interface before the manager that receives its start
 * panel. The manager is finally given two callbacks, one to spawn the car and one to follow it.
 */
#include "scenes/LevelScene.h"

#include <vector>

#include "cars/CarDataManager.h"
#include "foundation/PlayTypeManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "gameplay/controls/CharacterClips.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "gameplay/levels/EndPoint.h"
#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/levels/LevelsActive.h"
#include "gameplay/levels/PreviewTimeLevel.h"
#include "gameplay/rope/RopeDressing.h"
#include "gameplay/water/WaterDressing.h"
#include "online/TpsNetwork.h"
#include "platform/base/Log.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/CharacterMotor.h"
#include "platform/character/FollowCamera.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/modelphysics/ModelColliders.h"
#include "platform/netview/NetworkView.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WaterVolume.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/NodeExtras.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/LevelHud.h"
#include "scenes/MapNodeNames.h"
#include "scenes/OnlineLevelParts.h"
#include "scenes/PlayerCar.h"
#include "scenes/WaterHud.h"

namespace TeamplateGame {

using platform::GameObject;
using platform::Transform;

namespace {

constexpr const char* kCharacterTemplate = "Character";
// The water volume reaches past the terrain's edge and well below the deepest bed.
constexpr float kWaterSpan = 1000.0f;
constexpr float kWaterDepth = 40.0f;

// Searches the whole subtree and gives null when the name is missing, so optional nodes need a
// check at the call.
GameObject* Node(GameObject& root, const char* name) {
  Transform* found = root.transform().FindDeep(name);
  return found ? &found->gameObject() : nullptr;
}

// The map's sun: a directional light on the node, shining along its forward (-Z).
void LightTheSun(GameObject& map) {
  GameObject* sun = Node(map, MapNodes::kSun);
  if (!sun) {
    sun = GameObject::Create(MapNodes::kSun);
    sun->transform().LookAt(glm::normalize(glm::vec3(0.45f, -0.62f, -0.55f)));
  }
  // A sun node that already carries a light keeps it, so the map is not lit twice.
  if (sun->GetComponent<platform::Light>()) return;
  auto* light = sun->AddComponent<platform::Light>();
  light->type = platform::LightType::Directional;
  light->color = {1.0f, 0.95f, 0.86f, 1.0f};
  light->intensity = 3.0f;
}

// The times are stored in the layouts node's extras. No extras, or no such entry, gives an empty
// list and not an error.
std::vector<float> LevelTimes(const GameObject& layouts) {
  const auto* extras = layouts.GetComponent<platform::NodeExtras>();
  if (!extras) return {};
  const auto found = extras->extras.vectors.find(MapNodes::kLevelTimes);
  return found == extras->extras.vectors.end() ? std::vector<float>{} : found->second;
}

// The map's spawn points that stand on dry land.
std::vector<platform::Ref<GameObject>> DrySpawns(GameObject& map) {
  std::vector<platform::Ref<GameObject>> spawns;
  GameObject* root = Node(map, MapNodes::kSpawnRoot);
  if (!root) return spawns;
  const platform::PhysicsWorld* world = platform::FindService<platform::PhysicsWorld>();
  for (int i = 0; i < root->transform().ChildCount(); ++i) {
    GameObject& spawn = root->transform().GetChild(i)->gameObject();
    const glm::vec3 at = spawn.transform().Position();
    const std::optional<float> water =
        world ? platform::WaterVolume::SurfaceHeightAt(*world, at) : std::nullopt;
    // A point is dropped when the water stands more than 0.2 above it: at height 1.0, a surface at
    // 1.1 keeps it and one at 1.5 removes it. With no physics world or no water at that place, the
    // point is kept.
    if (water && *water > at.y + 0.2f) continue;
    spawns.push_back(&spawn);
  }
  if (spawns.empty()) platform::Log::Error("{} has no dry spawn point", map.Name());
  return spawns;
}

void RegisterCharacter() {
  // The template outlives a level, so a later level finds it and keeps the first registration. The
  // function therefore captures no camera and asks CameraRferenceManager each time it runs; a
  // captured one would belong to an earlier level.
  if (platform::Resources::Has(kCharacterTemplate)) return;
  platform::Resources::Register(kCharacterTemplate, [] {
    const auto model =
        platform::ModelLoader::Get(platform::Application::ContentPath() + "/models/Character.glb");
    // A missing model gives a placeholder that receives the same components, so the code that uses
    // the character needs no special case.
    GameObject* character = model ? platform::ModelLoader::Instantiate(*model, kCharacterTemplate)
                                  : platform::ModelLoader::Placeholder(kCharacterTemplate);
    character->AddComponent<platform::CharacterMotor>();
    auto* input = character->AddComponent<platform::CharacterInput>();
    if (const CameraRferenceManager* cameras = CameraRferenceManager::Instance())
      input->view = cameras->TPSCamera;
    character->AddComponent<CharacterClips>();
    // Built shown so that a room's copies wake and join the network; the network part then
    // hides it, here and on every member's screen, as the player starts in the car.
    character->AddComponent<platform::netview::NetworkView>();
    character->AddComponent<TpsNetwork>()->isActive = false;
    return character;
  });
}

// The map's water: a volume under the whole surface (so buoyancy rises with it), the rising
// water, currents, push zones, the out-of-bounds triggers and the towables.
void DressMapWater(GameObject& map, int levelIndex) {
  if (GameObject* water = Node(map, MapNodes::kWater)) {
    auto* volume = water->AddComponent<platform::WaterVolume>();
    volume->size = {kWaterSpan, kWaterDepth, kWaterSpan};
    WaterDressing::DressWater(*water, levelIndex, nullptr);
  } else {
    platform::Log::Warning("{} has no {} node", map.Name(), MapNodes::kWater);
  }
  WaterDressing::DressCurrents(map);
  WaterDressing::DressPushZones(map);
  if (WaterDressing::DressOutOfBounds(map) == 0)
    platform::Log::Warning("{} has no out-of-bounds triggers", map.Name());
  RopeDressing::DressTowables(map);
}

struct Cameras {
  platform::VehicleCamera* car = nullptr;
};

// Both cameras exist from the start, with the walking one inactive because play begins in the car.
// The manager holds both for the switch, while the chase component is returned so that the
// player's car can become its target.
Cameras BuildCameras() {
  GameObject* carCamera = GameObject::Create("VehicleCamera");
  carCamera->AddComponent<platform::Camera>()->farClipPlane = 900.0f;
  auto* chase = carCamera->AddComponent<platform::VehicleCamera>();
  chase->cameraMode = platform::VehicleCamera::Mode::Chase;
  GameObject* tps = GameObject::Create("TPSCamera");
  tps->AddComponent<platform::Camera>()->farClipPlane = 900.0f;
  tps->AddComponent<platform::FollowCamera>();
  tps->SetActive(false);
  auto* manager = GameObject::Create("CameraRferenceManager")->AddComponent<CameraRferenceManager>();
  manager->TPSCamera = tps;
  manager->VehicleCamera = carCamera;
  manager->freeLookCam = tps->GetComponent<platform::FollowCamera>();
  return {chase};
}

}  // namespace

platform::Routine BuildLevelScene(platform::Scene&, std::string mapName) {
  const std::string path = platform::Application::ContentPath() + "/models/Maps/" + mapName + ".glb";
  const auto model = platform::ModelLoader::Get(path);
  // Without the model the routine ends here, leaving the scene without cameras, interface or
  // GamePlayManager.
  if (!model) {
    platform::Log::Error("The map {} cannot be loaded from {}", mapName, path);
    co_return;
  }
  GameObject* map = platform::ModelLoader::Instantiate(*model, mapName);
  platform::ModelColliders::Add(*map, model.get());
  LightTheSun(*map);
  co_await platform::NextFrame{};

  const PlayTypeManager* playType = PlayTypeManager::Instance();
  const bool challenge = playType && playType->currentPLayType == Playtype::ChalengeType;
  const LevelDataManager* levels = LevelDataManager::Instance();
  const int position = levels ? levels->LevelPosition() : 0;
  // Must come before DrySpawns below, which measures the water surface through the volume added
  // here. Without a LevelDataManager the first level's index is used.
  DressMapWater(*map, levels ? levels->CurrentLevelIndex : 0);

  GameObject* layouts = Node(*map, MapNodes::kLayoutsRoot);
  GameObject* layout = nullptr;
  if (layouts) {
    layouts->AddComponent<LevelsActive>();
    // Every layout's finish gets its EndPoint, not just that of the chosen one. A layout without a
    // finish node is passed over.
    for (int i = 0; i < layouts->transform().ChildCount(); ++i)
      if (GameObject* finish = Node(layouts->transform().GetChild(i)->gameObject(), MapNodes::kLayoutFinish))
        finish->AddComponent<EndPoint>();
    // A position past the last layout leaves layout null: with three layouts, position 3 selects
    // none, and the spawn points and finish below are then handled as for a map without one.
    if (position < layouts->transform().ChildCount())
      layout = &layouts->transform().GetChild(position)->gameObject();
  }

  const Cameras cameras = BuildCameras();
  RegisterCharacter();
  GameObject::Create("CharacterDataManager")->AddComponent<CharacterDataManager>()->CharacterTemplate =
      kCharacterTemplate;
  co_await platform::NextFrame{};

  // The clock and start overlay are requested only for a challenge on a map that has layouts;
  // otherwise hud.timer and hud.startPanel stay null.
  const LevelHud hud = BuildLevelHud(false, challenge && layouts);
  DressLevelWater(*map, BuildWaterHud(*hud.canvas).waterGauge);
  if (hud.timer && layouts) hud.timer->GetComponent<PreviewTimeLevel>()->LevelTimes = LevelTimes(*layouts);

  BuildOnlineLevelParts(*hud.canvas);
  auto* manager = GameObject::Create("GamePlayManager")->AddComponent<GamePlayManager>();
  // A challenge starts from the single start node of its layout. Free play, or a layout lacking
  // that node, offers the map's dry spawn points instead.
  GameObject* start = challenge && layout ? Node(*layout, MapNodes::kLayoutStart) : nullptr;
  if (start)
    manager->CarReference = {start};
  else
    manager->CarReference = DrySpawns(*map);
  manager->Levels = layouts;
  manager->StartPanel = hud.startPanel;
  if (layout) manager->EndPoint = Node(*layout, MapNodes::kLayoutFinish);
  // Held as a Ref because the callback is stored in the manager and may run much later; the camera
  // is checked again before each use.
  platform::Ref<platform::VehicleCamera> chase = cameras.car;
  manager->spawnCar = [](const Transform& at) { return SpawnPlayerCar(kDefaultCar, at); };
  manager->onPlayerCar = [chase](GameObject& car) {
    // A car spawned through the records is already the current one and skips this step. For
    // another car, currentCar has to change before InitCarValues, so that the values are set up
    // for the new car.
    if (CarDataManager* cars = CarDataManager::Instance(); cars && cars->currentCar.Get() != &car) {
      cars->currentCar = &car;  // a car the room kept: the records follow it
      cars->InitCarValues();
    }
    if (platform::VehicleCamera* camera = chase.Get()) camera->SetTarget(&car);
  };
}

}  // namespace TeamplateGame
