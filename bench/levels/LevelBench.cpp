// The driving levels, measured in one run:
//  - a rendered frame of FullMap (offscreen 1280x720, Low; one sample at High) with 8 cars on
//    its loop against the same map with the player's car alone, with draw calls and triangles;
//  - one physics step of 8 and 32 cars driving on FullMap's colliders against the same cars on
//    flat ground;
//  - the level button to the first playable frame of "Level1" (the loading scene, the map
//    build and the car put down) against the same path into an empty scene.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "common/RatioReporter.h"
#include "foundation/PlayTypeManager.h"
#include "foundation/ScenesManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/autopilot/RouteAutopilot.h"
#include "gameplay/levels/LevelDataManager.h"
#include "localization/LanguageManager.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/modelphysics/ModelColliders.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/CarTemplates.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"

namespace {

using namespace platform;
using namespace TeamplateGame;

constexpr float kFrame = 1.0f / 60.0f;

// An engine in a data folder of its own, with the content's layers and the persistent
// managers a level reads.
struct Game {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "tidecross-bench-levels";
  std::unique_ptr<Engine> engine;
  LevelDataManager* levels = nullptr;
  PlayTypeManager* playType = nullptr;

  Game() {
    Log::SetLevel("warning");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Application::DataDirOverride(folder.string());
    engine = std::make_unique<Engine>(EngineConfig{});
    engine->Service<PhysicsWorld>();
    Layers::LoadTable(Application::ContentPath() + "/layers.json");
    RegisterCarTemplates();
    GameObject* root = GameObject::Create("GameManagers");
    SceneManager::DontDestroyOnLoad(root);
    playType = root->AddComponent<PlayTypeManager>();
    GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    levels = root->AddComponent<LevelDataManager>();
  }
  ~Game() {
    engine.reset();
    Application::DataDirOverride("");
    std::filesystem::remove_all(folder);
  }
};

// The map's loop, as the autopilot reads it.
std::vector<glm::vec3> Loop(const GameObject& map) {
  const Transform* route = map.transform().FindDeep("Route");
  return route ? RouteAutopilot::RouteOf(route->gameObject()) : std::vector<glm::vec3>{};
}

// Where a car stands on waypoint `at` of the loop, facing the next one.
void Pose(const std::vector<glm::vec3>& loop, size_t at, glm::vec3& position, glm::quat& facing) {
  const glm::vec3 here = loop[at % loop.size()], next = loop[(at + 1) % loop.size()];
  facing =
      glm::quatLookAt(glm::normalize(glm::vec3(next.x - here.x, 0.0f, next.z - here.z)), glm::vec3(0, 1, 0));
  position = here + glm::vec3(0.0f, 0.6f, 0.0f);
}

// `count` cars on the loop from waypoint `first`, `spacing` waypoints apart, rolling.
int CarsOnLoop(const std::vector<glm::vec3>& loop, int count, size_t first, size_t spacing, bool templates) {
  int made = 0;
  for (int i = 0; i < count && !loop.empty(); ++i) {
    glm::vec3 position;
    glm::quat facing;
    Pose(loop, first + static_cast<size_t>(i) * spacing, position, facing);
    GameObject* car = templates ? Instantiate("Cars/Coupe", position, facing)
                                : VehicleBuilder::Create({}, position, facing);
    if (auto* controller = car ? car->GetComponent<VehicleController>() : nullptr) {
      controller->gasInput = 0.4f;
      ++made;
    }
  }
  return made;
}

void BM_FullMapFrame(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  Game game;
  QualitySettings::SetQualityLevel(quality);
  Renderer& renderer = game.engine->Service<Renderer>();
  WindowOptions window;
  window.offscreen = true;
  window.width = 1280;
  window.height = 720;
  if (!renderer.Open(window)) {
    state.SkipWithError("no GL context");
    return;
  }
  game.playType->currentPLayType = Playtype::FreePlayType;
  SceneManager::AddToBuild("FullMap", [](Scene& scene) { return BuildLevelScene(scene, "FullMap"); });
  SceneManager::LoadScene("FullMap");
  renderer.Drawing(false);
  for (int i = 0; i < 3; ++i) game.engine->Step(kFrame);  // the player's car is put down
  // The player's car at the start of the loop, the others ahead of it in view of the camera.
  const GameObject* map = Find("FullMap");
  const std::vector<glm::vec3> loop = map ? Loop(*map) : std::vector<glm::vec3>{};
  GameObject* player = GamePlayManager::PlayerCar();
  if (loop.empty() || !player) {
    state.SkipWithError("no loop or no player's car on FullMap");
    return;
  }
  glm::vec3 position;
  glm::quat facing;
  Pose(loop, 0, position, facing);
  player->transform().SetPositionAndRotation(position, facing);
  CarsOnLoop(loop, cars - 1, 2, 1, true);
  renderer.Drawing(true);
  for (int i = 0; i < 3; ++i) game.engine->Step(kFrame);  // uploads and warm-up
  glFinish();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.engine->Step(kFrame);
    glFinish();  // the software rasterizer's work belongs to the frame
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const RenderStats& stats = renderer.LastFrameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// Args: cars, ground (0 flat, 1 FullMap's colliders).
void BM_PhysicsStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  const bool map = state.range(1) != 0;
  Game game;
  SceneManager::AddToBuild("Ground", [](Scene&) {});
  SceneManager::LoadScene("Ground");
  const std::string path = Application::ContentPath() + "/models/Maps/FullMap.glb";
  const auto model = ModelLoader::Get(path);
  if (!model) {
    state.SkipWithError("no FullMap model");
    return;
  }
  // The route is read from the map either way, so both grounds carry the same cars.
  GameObject* root = ModelLoader::Instantiate(*model, "FullMap");
  const std::vector<glm::vec3> loop = Loop(*root);
  if (map) {
    ModelColliders::Add(*root, model.get());
  } else {
    DestroyImmediate(root);
    const float h = 2500.0f, y = loop.empty() ? 0.0f : loop.front().y;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().Position({0.0f, y - 0.3f, 0.0f});
    ground->AddComponent<MeshCollider>()->SetMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                  {0, 2, 1, 0, 3, 2});
  }
  if (CarsOnLoop(loop, cars, 0, loop.size() / static_cast<size_t>(cars), false) != cars) {
    state.SkipWithError("the cars could not be placed");
    return;
  }
  const float step = Time::FixedDeltaTime();
  for (int i = 0; i < 50; ++i) game.engine->Step(step);  // settled on their springs and rolling
  for (auto _ : state) game.engine->Step(step);
  state.counters["cars"] = cars;
}

// Args: 1 "Level1", 0 an empty scene, both through the loading scene.
void BM_LevelButtonToPlayable(benchmark::State& state) {
  const bool level = state.range(0) != 0;
  Game game;
  AddGameScenesToBuild();
  SceneManager::AddToBuild("Start", [](Scene&) {});
  SceneManager::AddToBuild("Empty", [](Scene&) { GameObject::Create("Empty"); });
  ScenesManager* scenes = GameObject::Create("Scenes")->AddComponent<ScenesManager>();
  SceneManager::DontDestroyOnLoad(&scenes->gameObject());
  game.playType->currentPLayType = Playtype::ChalengeType;
  const std::string target = level ? "Level1" : "Empty";
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SceneManager::LoadScene("Start");
    game.engine->Step(kFrame);
    ModelLoader::ClearCache();  // a player's first visit reads the map from disk
    state.ResumeTiming();
    game.levels->CurrentLevelIndex = 0;
    scenes->OpenSceneAfterIntermediate(target);
    auto ready = [&] {
      const Scene* active = SceneManager::GetActiveScene();
      return active && active->Name() == target && (!level || GamePlayManager::PlayerCar());
    };
    for (int i = 0; i < 3000 && !ready(); ++i, ++frames) game.engine->Step(kFrame);
    if (!ready()) state.SkipWithError("the scene never became playable");
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_FullMapFrame)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseManualTime();
BENCHMARK(BM_PhysicsStep)
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({32, 0})
    ->Args({32, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK(BM_LevelButtonToPlayable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& r) {
    r.PrintRatio("BM_FullMapFrame/8/0/iterations:8/manual_time",
                 "BM_FullMapFrame/1/0/iterations:8/manual_time",
                 "FullMap frame, 8 cars vs 1, Low (goal <= 1.3)");
    r.PrintRatio("BM_FullMapFrame/1/2/iterations:8/manual_time",
                 "BM_FullMapFrame/1/0/iterations:8/manual_time", "FullMap frame, High vs Low, 1 car");
    std::printf("draws/triangles per frame: 1 car %.0f / %.0f, 8 cars %.0f / %.0f (goal <= 250 draws)\n",
                r.Counter("BM_FullMapFrame/1/0/iterations:8/manual_time", "draw_calls"),
                r.Counter("BM_FullMapFrame/1/0/iterations:8/manual_time", "triangles"),
                r.Counter("BM_FullMapFrame/8/0/iterations:8/manual_time", "draw_calls"),
                r.Counter("BM_FullMapFrame/8/0/iterations:8/manual_time", "triangles"));
    r.PrintRatio("BM_PhysicsStep/8/1/iterations:200", "BM_PhysicsStep/8/0/iterations:200",
                 "physics step, 8 cars, FullMap vs flat ground");
    r.PrintRatio("BM_PhysicsStep/32/1/iterations:200", "BM_PhysicsStep/32/0/iterations:200",
                 "physics step, 32 cars, FullMap vs flat ground");
    r.PrintRatio("BM_PhysicsStep/32/0/iterations:200", "BM_PhysicsStep/8/0/iterations:200",
                 "physics step on flat ground, 32 cars vs 8");
    r.PrintRatio("BM_LevelButtonToPlayable/1/iterations:3", "BM_LevelButtonToPlayable/0/iterations:3",
                 "level button to first playable frame, Level1 vs an empty scene");
  });
}
