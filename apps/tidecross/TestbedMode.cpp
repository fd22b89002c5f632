// `tidecross --testbed`: the driving test bed. Headless with --report it runs scripted
// trials on the default car and prints one line per figure; in a window it is driven
// with the keyboard (arrows or WASD, space for the handbrake); --headless --screenshot FILE
// renders a scripted drive offscreen and saves its last frame.
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "AppMode.h"
#include "LaunchConfig.h"
#include "platform/base/Clock.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"
#include "samples/CarPaint.h"
#include "samples/VehicleTestbed.h"
#include "scenes/CarBuilder.h"

using namespace platform;
using samples::VehicleTestbed;

namespace {

constexpr float kStep = 0.02f;

// One scripted run on the test bed with a fresh default car at the start line.
class Trial {
 public:
  explicit Trial(const AppOptions& options) : engine_(Config(options)) {
    VehicleTestbed::Build();
    car_ = VehicleBuilder::Create(VehicleTuning{}, VehicleTestbed::kStart);
    controller_ = car_->GetComponent<VehicleController>();
    Run(2.0f, [] { return false; });  // settle on the springs
  }
  VehicleController& Car() { return *controller_; }
  glm::vec3 Position() const { return car_->transform().Position(); }
  float Time() const { return time_; }
  // Steps until `done` says so or `limit` seconds pass; returns whether it finished.
  bool Run(float limit, const std::function<bool()>& done) {
    for (float t = 0.0f; t < limit; t += kStep) {
      if (done()) return true;
      engine_.Step(kStep);
      time_ += kStep;
    }
    return done();
  }

 private:
  static EngineConfig Config(const AppOptions& options) {
    EngineConfig config = LaunchEngineConfig(options);
    config.headless = true;
    config.fixedDeltaTime = kStep;
    config.clock = std::make_shared<ManualClock>();
    return config;
  }
  Engine engine_;
  GameObject* car_ = nullptr;
  VehicleController* controller_ = nullptr;
  float time_ = 0.0f;
};

float ZeroTo100(const AppOptions& options) {
  Trial trial(options);
  trial.Car().gasInput = 1.0f;
  const float start = trial.Time();
  if (!trial.Run(60.0f, [&] { return trial.Car().Speed() >= 100.0f; })) return -1.0f;
  return trial.Time() - start;
}

float TopSpeed(const AppOptions& options) {
  Trial trial(options);
  trial.Car().gasInput = 1.0f;
  float best = 0.0f;
  trial.Run(80.0f, [&] {
    best = std::max(best, trial.Car().Speed());
    return false;
  });
  return best;
}

float Braking(const AppOptions& options, bool abs) {
  Trial trial(options);
  trial.Car().ABS = abs;
  trial.Car().gasInput = 1.0f;
  if (!trial.Run(60.0f, [&] { return trial.Car().Speed() >= 100.0f; })) return -1.0f;
  trial.Car().gasInput = 0.0f;
  trial.Car().brakeInput = 1.0f;
  const glm::vec3 from = trial.Position();
  trial.Run(20.0f, [&] { return trial.Car().Speed() < 0.5f; });
  return glm::length(trial.Position() - from);
}

// Holds 80 km/h on a steady half lock and measures the sideways grip (speed x yaw rate).
float CorneringG(const AppOptions& options) {
  Trial trial(options);
  VehicleController& car = trial.Car();
  car.gasInput = 1.0f;
  trial.Run(30.0f, [&] { return car.Speed() >= 80.0f; });
  float g = 0.0f;
  trial.Run(6.0f, [&] {
    car.steerInput = 0.5f;
    car.gasInput = car.Speed() < 80.0f ? 0.6f : 0.2f;
    const float yaw = std::fabs(car.Rigid()->AngularVelocity().y);
    g = car.Speed() / 3.6f * yaw / 9.81f;
    return false;
  });
  return g;
}

// Drives into the pool, lets the car stop in it, then drives out on the bottom.
void WaterCrossing(const AppOptions& options, float& entry, float& stoppedIn, bool& droveOut) {
  Trial trial(options);
  VehicleController& car = trial.Car();
  // Line up 75 m west of the pool, facing east (+x) across it.
  car.transform().Rotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  car.transform().Position({VehicleTestbed::kPoolAt.x - 90.0f, 1.0f, VehicleTestbed::kPoolAt.z});
  trial.Run(1.0f, [] { return false; });
  // Half throttle up to the water's edge, then off the pedal.
  car.gasInput = 0.5f;
  const float edge = VehicleTestbed::kPoolAt.x - 15.0f;
  trial.Run(20.0f, [&] { return trial.Position().x > edge; });
  car.gasInput = 0.0f;
  entry = car.Speed();
  trial.Run(15.0f, [&] { return car.Speed() < 0.5f; });
  stoppedIn = trial.Position().x - edge;
  car.gasInput = 1.0f;
  droveOut = trial.Run(40.0f, [&] { return trial.Position().x > VehicleTestbed::kPoolAt.x + 17.0f; });
}

int Report(const AppOptions& options) {
  const float zeroTo100 = ZeroTo100(options);
  const float top = TopSpeed(options);
  const float withAbs = Braking(options, true);
  const float withoutAbs = Braking(options, false);
  const float cornering = CorneringG(options);
  float entry = 0.0f, stoppedIn = 0.0f;
  bool droveOut = false;
  WaterCrossing(options, entry, stoppedIn, droveOut);
  std::printf("0-100 km/h: %.1f s\n", zeroTo100);
  std::printf("top speed: %.0f km/h\n", top);
  std::printf("braking 100-0: %.1f m\n", withAbs);
  std::printf("braking 100-0 (ABS off): %.1f m\n", withoutAbs);
  std::printf("cornering at 80 km/h: %.2f g\n", cornering);
  std::printf("water: in at %.0f km/h, stopped %.1f m in, drove out: %s\n", entry, stoppedIn,
              droveOut ? "yes" : "no");
  const bool sane = zeroTo100 > 0.0f && top > 0.0f && withAbs > 0.0f && withoutAbs > 0.0f;
  return sane ? 0 : 1;
}

// Keyboard driving: arrows or WASD, space handbrake, C camera, L lights, 1 2 3 drivetrain,
// with a readout of speed, revs, gear and the aids at work.
// Headless (for screenshots) it drives a fixed script instead: a launch and a long left turn.
struct TestbedDriver : Component {
  TIDECROSS_CLONEABLE(TestbedDriver)
  VehicleController* car = nullptr;
  VehicleCamera* camera = nullptr;
  ui::Text* readout = nullptr;
  bool scripted = false;

  void Update() override {
    ShowReadout();
    if (scripted) {
      car->gasInput = 0.7f;
      car->steerInput = Time::Now() > 2.0 ? -0.35f : 0.0f;
      return;
    }
    const auto key = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
    car->gasInput = key(Key::UpArrow, Key::W) ? 1.0f : 0.0f;
    car->brakeInput = key(Key::DownArrow, Key::S) ? 1.0f : 0.0f;
    car->steerInput =
        (key(Key::RightArrow, Key::D) ? 1.0f : 0.0f) - (key(Key::LeftArrow, Key::A) ? 1.0f : 0.0f);
    car->handbrakeInput = Input::GetKey(Key::Space) ? 1.0f : 0.0f;
    if (Input::GetKeyDown(Key::C)) camera->ChangeCamera();
    if (Input::GetKeyDown(Key::L)) car->lowBeamHeadLightsOn = !car->lowBeamHeadLightsOn;
    if (Input::GetKeyDown(Key::Alpha1)) car->wheelTypeChoise = WheelType::FWD;
    if (Input::GetKeyDown(Key::Alpha2)) car->wheelTypeChoise = WheelType::RWD;
    if (Input::GetKeyDown(Key::Alpha3)) car->wheelTypeChoise = WheelType::AWD;
    if (Input::GetKeyDown(Key::Escape)) Application::Quit();
  }

  // Speed, revs, gear and whichever aid is acting, in the top-left corner.
  void ShowReadout() {
    if (!readout) return;
    const std::string gear =
        car->Direction() < 0 ? "R" : (car->NGear() ? "N" : std::to_string(car->CurrentGear() + 1));
    readout->text(fmt::format("{:.0f} km/h   {:.0f} rpm   gear {}{}{}{}{}", car->Speed(), car->EngineRPM(),
                              gear, car->ABSAct() ? "   ABS" : "", car->TCSAct() ? "   TCS" : "",
                              car->ESPAct() ? "   ESP" : "", car->SteeringHelperAct() ? "   SH" : ""));
  }
};

std::shared_ptr<Material> Paint(glm::vec4 srgb, ShaderKind kind = ShaderKind::Standard) {
  auto material = std::make_shared<Material>("Testbed", kind);
  material->color(srgb);
  return material;
}

GameObject* Visual(GameObject* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                   glm::vec3 position, glm::vec3 scale) {
  std::string name = mesh->name;
  return &MeshRenderer::CreateObject(std::move(name), std::move(mesh), std::move(material), position, scale,
                                     parent ? &parent->transform() : nullptr)
              ->gameObject();
}

// Meshes for what the physics test bed holds, so the window shows what the car meets.
void DressTestbed(const VehicleTestbed& bed) {
  // Plain grey tarmac: a textured ground seen edge-on makes software rendering crawl.
  Visual(bed.ground, Primitives::Plane(40), Paint({0.4f, 0.39f, 0.37f, 1.0f}),
         {0.0f, 0.0f, VehicleTestbed::kStart.z}, glm::vec3(1200.0f));
  for (float x : {-5.0f, 5.0f})  // the start lane's edge lines
    Visual(bed.ground, Primitives::Cube(), Paint({0.85f, 0.85f, 0.82f, 1.0f}), {x, 0.01f, 2000.0f},
           {0.15f, 0.02f, 400.0f});
  for (int i = -20; i <= 20; ++i)  // the centre line's dashes every 10 m give a sense of speed
    Visual(bed.ground, Primitives::Cube(), Paint({0.95f, 0.85f, 0.3f, 1.0f}),
           {0.0f, 0.01f, 2000.0f + i * 10.0f}, {0.2f, 0.02f, 3.0f});
  auto ramp = std::make_shared<Mesh>("Ramp");
  ramp->positions = {{-3, 0, 4}, {3, 0, 4}, {3, 1.5f, -4}, {-3, 1.5f, -4}, {-3, 0, -4}, {3, 0, -4}};
  ramp->indices = {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4, 0, 3, 4, 1, 5, 2};
  ramp->RecalculateNormals();
  ramp->RecalculateBounds();
  ramp->EnsureSubMesh();
  Visual(bed.ramp, ramp, Paint({0.75f, 0.55f, 0.3f, 1.0f}), {0, 0, 0}, glm::vec3(1.0f));
  Visual(bed.pool, Primitives::Plane(8), Paint({0.15f, 0.4f, 0.6f, 0.8f}, ShaderKind::Water), {0, 0, 0},
         {30, 1, 30});
  Visual(bed.box, Primitives::Cube(), Paint({0.6f, 0.45f, 0.25f, 1.0f}), {0, 0, 0}, glm::vec3(1.0f));
}

// The content's hatchback on the physics car (see CarBuilder), in the test car's red on this
// car's own materials. False (nothing added) when the model is missing.
bool DressCarModel(GameObject* car, const VehicleTuning& tuning) {
  const auto model = ModelLoader::Get(Application::ContentPath() + "/models/Cars/Hatchback.glb");
  GameObject* body = model ? TeamplateGame::CarBuilder::DressWithModel(*car, tuning, *model) : nullptr;
  if (body == nullptr) return false;
  samples::PaintBody(*body, [](Material& m) { m.color({0.8f, 0.12f, 0.1f, 1.0f}); });
  return true;
}

// Boxes standing in for the car when its model is missing.
void DressCarBoxes(GameObject* car, const VehicleTuning& tuning) {
  VehicleController* c = car->GetComponent<VehicleController>();
  // A touch narrower than the collider so the wheels show at the sides.
  Visual(car, Primitives::Cube(), Paint({0.8f, 0.12f, 0.1f, 1.0f}), {0.0f, tuning.bodyCenterY, 0.0f},
         {tuning.bodySize.x * 0.8f, tuning.bodySize.y, tuning.bodySize.z});
  Visual(car, Primitives::Cube(), Paint({0.2f, 0.25f, 0.3f, 1.0f}), {0.0f, tuning.bodyCenterY + 0.65f, 0.3f},
         {tuning.bodySize.x * 0.7f, 0.45f, tuning.bodySize.z * 0.45f});
  for (VehicleWheel* w : c->AllWheels()) {
    GameObject* model = w->wheelModel.Get();
    GameObject* tyre = Visual(model, Primitives::Cylinder(), Paint({0.08f, 0.08f, 0.08f, 1.0f}), {0, 0, 0},
                              {tuning.wheelRadius * 2.0f, 0.25f, tuning.wheelRadius * 2.0f});
    tyre->transform().LocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Visual(model, Primitives::Cube(), Paint({0.8f, 0.8f, 0.8f, 1.0f}), {0, 0, 0},
           {0.27f, 0.1f, tuning.wheelRadius * 1.2f});
  }
}

int RunTestbedWindow(const AppOptions& options) {
  EngineConfig config = LaunchEngineConfig(options);
  const bool scripted = options.headless || !options.screenshot.empty();
  if (scripted) config.clock = std::make_shared<ManualClock>();
  Engine engine(config);
  Renderer& renderer = engine.Service<Renderer>();
  WindowOptions window;
  window.title = config.app.name + " test bed";
  window.width = options.width;
  window.height = options.height;
  window.offscreen = options.headless;
  if (!renderer.Open(window)) {
    std::fprintf(stderr, "testbed: no window could be opened (try --headless --report)\n");
    return 1;
  }
  Layers::LoadTable(Application::ContentPath() + "/layers.json");  // the car model's layer names
  const VehicleTestbed bed = VehicleTestbed::Build();
  DressTestbed(bed);
  const VehicleTuning tuning;
  GameObject* car = VehicleBuilder::Create(tuning, VehicleTestbed::kStart);
  if (!DressCarModel(car, tuning)) DressCarBoxes(car, tuning);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().LookAt(glm::vec3(-0.4f, -1.0f, -0.3f));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = {1.0f, 0.95f, 0.86f, 1.0f};
  light->intensity = 2.6f;
  GameObject* eye = GameObject::Create("VehicleCamera");
  eye->AddComponent<Camera>()->farClipPlane = 1500.0f;
  auto* chase = eye->AddComponent<VehicleCamera>();
  chase->SetTarget(car);
  auto* driver = eye->AddComponent<TestbedDriver>();
  driver->car = car->GetComponent<VehicleController>();
  driver->camera = chase;
  driver->scripted = scripted;
  Service<ui::UiSystem>().ScreenSize({float(options.width), float(options.height)});
  GameObject& hud = ui::UiFactory::CreateCanvas("Readout")->gameObject();
  driver->readout = ui::UiFactory::CreateText(hud, "Readout", "", 34.0f);
  driver->readout->gameObject().GetComponent<ui::RectTransform>()->Place({0.0f, 0.0f}, {1200.0f, 60.0f},
                                                                         {30.0f, 20.0f});

  const int frames = options.frames > 0 ? options.frames : (scripted ? 240 : -1);
  if (!options.screenshot.empty()) {
    // Only the captured frame is drawn: the software rasterizer makes every frame costly.
    renderer.Drawing(false);
    for (int i = 0; i + 1 < frames; ++i) engine.Step(1.0f / 60.0f);
    renderer.Drawing(true);
    renderer.RequestCapture(options.screenshot);
    engine.Step(1.0f / 60.0f);
    std::printf("testbed: %d frames, %.0f km/h, screenshot %s\n", frames, driver->car->Speed(),
                options.screenshot.c_str());
    return 0;
  }
  engine.Run(frames);
  return 0;
}

int RunTestbed(const AppOptions& options) {
  if (options.report) return Report(options);
  if (options.headless && options.screenshot.empty()) {
    std::fprintf(stderr, "testbed: a headless run needs --report or --screenshot FILE\n");
    return 2;
  }
  return RunTestbedWindow(options);
}

}  // namespace

TIDECROSS_APP_MODE("testbed", "drive the physics test bed (headless with --report: scripted figures)",
                   RunTestbed);
