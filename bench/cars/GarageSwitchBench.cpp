// A garage switch (CreateCar of a fully customized car, alone and to its first rendered frame)
// against instantiating the same model file alone, and against that instantiation with one
// rendered frame, in one run. The arrows lock for 0.2 s, so a switch must fit well inside it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "cars/CarDataManager.h"
#include "common/RatioReporter.h"
#include "localization/LanguageManager.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "scenes/CarTemplates.h"

namespace {

using namespace platform;
using namespace TeamplateGame;

// Puts car kCar into a prepared scene in four ways and prints how their times compare. A benchmark
// hands Timed a body, and Timed builds a fresh Showroom, runs the body on the clock, then destroys
// whatever garage->currentCar holds and draws an untimed frame before the next pass. The two
// ToFrame variants also draw inside the body, so the cost of the first frame can be told from the
// cost of building. main finds the results by their full registered names, so registrations and
// lookups must change together.
constexpr int kCar = 4;

// An engine with physics, an offscreen Low renderer, a floor, a camera, a light and the garage,
// in a data folder of its own.
struct Showroom {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "tidecross-bench-garage";
  std::unique_ptr<Engine> engine;
  CarDataManager* garage = nullptr;
  GameObject* spawn = nullptr;
  std::shared_ptr<ModelData> model;  // the car's model file, as a bare instantiation reads it
  bool ok = false;

  // The data folder is emptied and redirected before the engine and the garage exist, so leftovers
  // of an aborted run cannot change the result and the garage's data stays apart from a player's.
  Showroom() {
    Log::SetLevel("warning");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Application::DataDirOverride(folder.string());
    engine = std::make_unique<Engine>(EngineConfig{});
    engine->Service<PhysicsWorld>();
    Layers::LoadTable(Application::ContentPath() + "/layers.json");
    QualitySettings::SetQualityLevel(0);
    WindowOptions window;
    window.offscreen = true;
    window.width = 640;
    window.height = 360;
    // Leaving here keeps ok false and garage null, so ok has to be tested before the other members
    // are used.
    if (!engine->Service<Renderer>().Open(window)) return;
    GameObject* floor = GameObject::Create("Floor");
    // Wound so that the faces point up: from corner 0, triangle 0, 2, 1 has the edges (100, 0,
    // 100) and (100, 0, 0), whose cross product is (0, 10000, 0). Swapping two indices would turn
    // it over.
    floor->AddComponent<MeshCollider>()->SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
                                                 {0, 2, 1, 0, 3, 2});
    GameObject* camera = GameObject::Create("Camera");
    camera->AddComponent<Camera>();
    camera->transform().Position({-4.0f, 1.7f, -5.0f});
    camera->transform().LookAt({0.0f, 0.6f, 0.0f});
    GameObject::Create("Sun")->AddComponent<Light>()->type = LightType::Directional;
    GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    RegisterCarTemplates();
    spawn = GameObject::Create("CarReference");
    garage = GameObject::Create("GameManagers")->AddComponent<CarDataManager>();
    garage->CreateCar(kCar, spawn->transform());
    // Uses the car just created; the timed CreateCar calls pass the same index, so they build this
    // customized car and not a plain one.
    Customize(*garage);
    // Fetched during set-up, which keeps the file read off the clock; the shared pointer holds the
    // data for the later instantiations.
    model = ModelLoader::Get(CarModelPath(garage->CarsName[kCar]));
    ok = model != nullptr;
  }
  ~Showroom() {
    // The engine goes first, while the override still stands, so anything its teardown writes
    // stays in the folder that is deleted last.
    engine.reset();
    Application::DataDirOverride("");
    std::filesystem::remove_all(folder);
  }

  // Every customization a player can make, so a switch applies them all.
  static void Customize(CarDataManager& g) {
    g.FullCarColor({0.1f, 0.3f, 0.8f, 1.0f});
    g.TextuerIndex(3);
    g.GlassColor({0.8f, 0.1f, 0.1f, 0.5f});
    g.RoofText(LanguageManager::ArabicText("سيارة سريعة"));
    using TextSetter = void (CarDataManager::*)(std::string);
    const TextSetter texts[] = {&CarDataManager::FrontGlassText, &CarDataManager::BackGlassText,
                                &CarDataManager::HoodText,       &CarDataManager::TrunkText,
                                &CarDataManager::RightDoorText,  &CarDataManager::LeftDoorText};
    for (TextSetter text : texts) (g.*text)("TIDECROSS");
    g.SizeWheelF(1.2f);
    g.TrackWidthB(0.9f);
    g.SizeTireF(40);
    g.RimType(5);
    g.BrakeType(3);
    g.TireTextuerType(2);
    g.RimsColor({0.9f, 0.8f, 0.1f, 1.0f});
  }

  // One frame stepped and drawn, finished on the GPU.
  void Frame() const {
    engine->Step(1.0f / 60.0f);
    // Blocks until the GPU has finished; without it a timed frame would cover little more than
    // queuing the commands.
    glFinish();
  }
};

// Runs body once per iteration and reports only its duration. The room is built once, outside the
// loop, so engine start-up and model loading are not measured.
template <class Body>
void Timed(benchmark::State& state, Body&& body) {
  Showroom room;
  if (!room.ok) {
    state.SkipWithError("no GL context or no car model");
    return;
  }
  room.Frame();  // uploads and warm-up
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    body(room);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // The clock has already been read, so neither this teardown nor the frame after it counts.
    // Destroying at once, before the frame, keeps the old car out of what is drawn next.
    DestroyImmediate(room.garage->currentCar.Get());
    room.Frame();
  }
}

void BM_InstantiateModel(benchmark::State& state) {
  // Stored in currentCar because that is the handle Timed destroys; a model held elsewhere would
  // stay in the scene and pile up with each iteration.
  Timed(state,
        [](Showroom& room) { room.garage->currentCar = ModelLoader::Instantiate(*room.model, "Model"); });
}

void BM_InstantiateModelToFrame(benchmark::State& state) {
  Timed(state, [](Showroom& room) {
    room.garage->currentCar = ModelLoader::Instantiate(*room.model, "Model");
    room.Frame();
  });
}

void BM_GarageSwitch(benchmark::State& state) {
  Timed(state, [](Showroom& room) {
    room.garage->CreateCar(kCar, room.spawn->transform());
    // Placing the car belongs to the switch, so it is timed together with CreateCar.
    room.garage->FixedRotationCarAndPostion();
  });
}

void BM_GarageSwitchToFrame(benchmark::State& state) {
  Timed(state, [](Showroom& room) {
    room.garage->CreateCar(kCar, room.spawn->transform());
    room.garage->FixedRotationCarAndPostion();
    room.Frame();
  });
}

// UseManualTime makes the library report the values given to SetIterationTime; its own loop time
// would include the teardown and the extra frame. The fixed count of 20 becomes part of the
// reported name.
BENCHMARK(BM_InstantiateModel)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_InstantiateModelToFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GarageSwitch)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
BENCHMARK(BM_GarageSwitchToFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    // Must equal the reported name, suffixes included: after a change to Iterations(30) the lookup
    // would find nothing, and the ratio line would vanish without an error.
    const std::string model = "BM_InstantiateModel/iterations:20/manual_time";
    const std::string modelFrame = "BM_InstantiateModelToFrame/iterations:20/manual_time";
    const std::string build = "BM_GarageSwitch/iterations:20/manual_time";
    const std::string garage = "BM_GarageSwitchToFrame/iterations:20/manual_time";
    reporter.PrintRatio(build, model,
                        "building a customized car (template, record applied) vs instantiating the model");
    reporter.PrintRatio(garage, model,
                        "a customized garage switch to its first frame vs instantiating the model");
    reporter.PrintRatio(garage, modelFrame, "the same vs instantiating the model and drawing one frame");
    // Skipped when a command-line filter left the benchmark out. Times are in seconds, so 0.05
    // prints as 50.0 ms, a quarter of the lock.
    if (const auto it = reporter.times.find(garage); it != reporter.times.end())
      std::printf("garage switch: %.1f ms of the 200 ms arrow lock\n", it->second * 1000.0);
  });
}
