// The driving controls on a real canvas: fingers from the input module reach the pedal and
// the steering wheel through the UI toolkit's event system, two at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/base/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehiclecontrols/VehiclePressable.h"
#include "platform/vehiclecontrols/VehicleSteeringWheel.h"

namespace platform {
namespace {

class VehicleControlsUiTest : public ::testing::Test {
 protected:
  VehicleControlsUiTest() : clock_(std::make_shared<ManualClock>()), engine_(Config(clock_)) {
    Input::Reset();
    Input::ScreenSize(1920, 1080);
    Service<ui::UiSystem>().ScreenSize({1920.0f, 1080.0f});
    GameObject& root = ui::UiFactory::CreateCanvas("Controls")->gameObject();
    ui::Image* pedal = ui::UiFactory::CreatePanel(root, "Gas");
    pedal->gameObject().GetComponent<ui::RectTransform>()->Place({0.0f, 0.0f}, {300.0f, 300.0f},
                                                                 {1500.0f, 700.0f});
    gas_ = pedal->gameObject().AddComponent<VehiclePressable>();
    ui::Image* wheel = ui::UiFactory::CreatePanel(root, "Wheel");
    wheel->gameObject().GetComponent<ui::RectTransform>()->Place({0.0f, 0.0f}, {400.0f, 400.0f},
                                                                 {100.0f, 580.0f});
    wheel_ = wheel->gameObject().AddComponent<VehicleSteeringWheel>();
    Frames(1);
  }
  static EngineConfig Config(std::shared_ptr<ManualClock> clock) {
    EngineConfig config;
    config.clock = std::move(clock);
    return config;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_->Advance(1.0f / 60.0f);
      engine_.Step(1.0f / 60.0f);
    }
  }
  // UI pixels (y down) to the input module's (y up).
  static glm::vec2 Flip(glm::vec2 p) { return {p.x, 1080.0f - p.y}; }

  std::shared_ptr<ManualClock> clock_;
  Engine engine_;
  VehiclePressable* gas_ = nullptr;
  VehicleSteeringWheel* wheel_ = nullptr;
};

TEST_F(VehicleControlsUiTest, OneFingerOnThePedalAnotherTurningTheWheel) {
  const glm::vec2 centre(300.0f, 780.0f);  // the wheel's middle in UI pixels
  Input::InjectTouch(1, TouchPhase::Began, Flip({1650.0f, 850.0f}));
  Input::InjectTouch(2, TouchPhase::Began, Flip(centre + glm::vec2(0.0f, -150.0f)));  // top of the wheel
  Frames(1);
  for (int a = -80; a <= 0; a += 10) {  // a quarter turn clockwise on screen
    const float r = glm::radians(float(a));
    Input::InjectTouch(2, TouchPhase::Moved, Flip(centre + 150.0f * glm::vec2(std::cos(r), std::sin(r))));
    Frames(1);
  }
  EXPECT_EQ(gas_->input(), 1.0f);
  EXPECT_NEAR(wheel_->Angle(), 90.0f, 2.0f);
  EXPECT_GT(wheel_->input(), 0.0f);  // clockwise steers right
  Input::InjectTouch(1, TouchPhase::Ended, Flip({1650.0f, 850.0f}));
  Input::InjectTouch(2, TouchPhase::Ended, Flip(centre));
  Frames(60);
  EXPECT_EQ(gas_->input(), 0.0f);
  EXPECT_EQ(wheel_->Angle(), 0.0f);  // sprang back
}

}  // namespace
}  // namespace platform
