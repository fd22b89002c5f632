// tidecross --map-view --screenshot FILE: each map from a chase camera behind a car at its level-1
// start (FullMap: its first spawn), drawn offscreen at the Low preset, one PNG per map
// (FILE with the map's name before the extension). A look at the map models as the game draws them.
#include <filesystem>
#include <string>

#include "AppMode.h"
#include "LaunchConfig.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/Storage.h"

namespace {

using namespace platform;

// Puts the map's name between stem and extension: out/shot.png with Level1 gives
// out/shot_Level1.png, so the maps do not overwrite each other's picture.
std::string ShotFor(const std::string& path, const std::string& map) {
  std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + "_" + map + p.extension().string())).string();
}

// The car's place: level 1's start on a challenge map, the first spawn on a free one.
Transform* StartOf(GameObject& map) {
  // Finding Level_01 is what marks a challenge map. Its node is switched on so that the level's
  // objects appear in the picture. The result is null when the expected marker is absent, which
  // ShootMap reports as failure.
  if (Transform* level = map.transform().FindDeep("Level_01")) {
    level->gameObject().SetActive(true);
    return level->FindDeep("Start");
  }
  return map.transform().FindDeep("Spawn_00");
}

bool ShootMap(Engine& engine, const std::string& name, const std::string& file) {
  GameObject* map = ModelLoader::Load(Application::ContentPath() + "/models/Maps/" + name + ".glb");
  Transform* start = StartOf(*map);
  if (start == nullptr) return false;
  // The light goes on the model's own Sun node and takes its direction from there. A map without
  // that node gets no sun.
  if (Transform* sunNode = map->transform().FindDeep("Sun")) {
    auto* sun = sunNode->gameObject().AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = {1.0f, 0.94f, 0.84f, 1.0f};
    sun->intensity = 3.0f;
  }
  GameObject* car = ModelLoader::Load(Application::ContentPath() + "/models/Cars/Coupe.glb");
  // The marker sits 0.6 above where the car's origin belongs: a start at height 1.0 puts the car
  // at 0.4.
  car->transform().Position(start->Position() - glm::vec3(0.0f, 0.6f, 0.0f));
  car->transform().Rotation(start->Rotation());
  const glm::vec3 ahead = start->Forward();
  GameObject* eye = GameObject::Create("Main Camera");
  eye->Tag("MainCamera");
  // The eye is 7 units behind the start and 2 above it, aimed at a point 12 units ahead. On level
  // ground that looks down by 2 over 19 units, about 6 degrees.
  eye->transform().Position(start->Position() - ahead * 7.0f + glm::vec3(0.0f, 2.0f, 0.0f));
  eye->transform().LookAt(start->Position() + ahead * 12.0f);
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 60.0f;
  camera->farClipPlane = 600.0f;
  Renderer& renderer = engine.Service<Renderer>();
  // Two steps run undrawn and only the third is rendered. The capture has to be requested before
  // that third Step, which draws the frame it saves.
  for (int i = 0; i < 3; ++i) {
    renderer.Drawing(i == 2);
    if (i == 2) ScreenCapture::CaptureScreenshot(file);
    engine.Step(1.0f / 30.0f);
  }
  // Removed at once so the next map is not drawn together with this one; the sun goes too, since
  // it sits on a node of the map.
  for (GameObject* o : {map, car, eye}) DestroyImmediate(o);
  return Storage::Exists(file);
}

// Returns 2 without --screenshot and 1 when the renderer does not open or a map fails. The first
// failing map ends the run, and pictures already written stay.
int RunMapView(const AppOptions& options) {
  if (options.screenshot.empty()) return 2;
  EngineConfig config = LaunchEngineConfig(options);
  config.headless = true;
  Engine engine(config);
  QualitySettings::SetQualityLevel(0);
  // Loaded ahead of the models, which refer to layers by name.
  Layers::LoadTable(Application::ContentPath() + "/layers.json");
  WindowOptions window;
  window.title = config.app.name + " map view";
  window.width = options.width;
  window.height = options.height;
  window.offscreen = true;
  Renderer& renderer = engine.Service<Renderer>();
  if (!renderer.Open(window)) return 1;
  // Set once on the renderer, so all four maps share the same sky and fog.
  renderer.environment.skyTop = {0.22f, 0.45f, 0.82f};
  renderer.environment.skyHorizon = {0.75f, 0.83f, 0.9f};
  renderer.environment.skyGround = {0.42f, 0.4f, 0.34f};
  renderer.environment.fogDensity = 0.004f;
  for (const char* map : {"Level1", "Level2", "Level3", "FullMap"})
    if (!ShootMap(engine, map, ShotFor(options.screenshot, map))) return 1;
  return 0;
}

}  // namespace

TIDECROSS_APP_MODE("map-view", "draw each map from a chase camera at its start (needs --screenshot)",
                   RunMapView);
