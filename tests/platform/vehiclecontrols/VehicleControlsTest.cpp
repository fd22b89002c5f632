// The on-screen driving controls on their own: a pedal, the steering wheel and the joystick
// fed pointer events directly, stepped at a fixed 50 frames a second.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/base/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehiclecontrols/VehicleJoystick.h"
#include "platform/vehiclecontrols/VehiclePressable.h"
#include "platform/vehiclecontrols/VehicleSteeringWheel.h"

namespace platform {
namespace {

class VehicleControlsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  VehicleControlsTest() : engine_(Config()) {}
  static EngineConfig Config() {
    EngineConfig config;
    config.fixedDeltaTime = kStep;
    config.clock = std::make_shared<ManualClock>();
    return config;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine_.Step(kStep);
  }

  Engine engine_;
};

ui::PointerEvent At(glm::vec2 p) {
  ui::PointerEvent e;
  e.pointerId = 0;
  e.position = p;
  return e;
}

TEST_F(VehicleControlsTest, APressableJumpsOrRampsToFullAndBack) {
  auto* button = GameObject::Create("Brake")->AddComponent<VehiclePressable>();
  auto* pedal = GameObject::Create("Gas")->AddComponent<VehiclePressable>();
  pedal->gradualChange = true;
  pedal->sensitivity = 2.0f;  // full in half a second
  button->OnPointerDown(At({}));
  pedal->OnPointerDown(At({}));
  Steps(1);
  EXPECT_EQ(button->input(), 1.0f);
  EXPECT_NEAR(pedal->input(), 0.04f, 1e-4f);
  Steps(12);
  EXPECT_NEAR(pedal->input(), 0.52f, 1e-3f);
  Steps(20);
  EXPECT_EQ(pedal->input(), 1.0f);
  button->OnPointerUp(At({}));
  pedal->OnPointerUp(At({}));
  Steps(5);
  EXPECT_EQ(button->input(), 0.0f);
  EXPECT_NEAR(pedal->input(), 0.8f, 1e-3f);
}

TEST_F(VehicleControlsTest, TheSteeringWheelTurnsWithTheFingerToItsLockAndSpringsBack) {
  auto* wheel = GameObject::Create("Wheel")->AddComponent<VehicleSteeringWheel>();
  wheel->center = {200.0f, 200.0f};
  wheel->maximumSteeringAngle = 180.0f;
  wheel->wheelReleasedSpeed = 360.0f;
  // A finger on top of the wheel drags a quarter turn clockwise (screen y down), in steps.
  wheel->OnPointerDown(At({200.0f, 100.0f}));
  for (float a = -90.0f; a <= 0.0f; a += 10.0f)
    wheel->OnDrag(
        At({200.0f + 100.0f * std::cos(glm::radians(a)), 200.0f + 100.0f * std::sin(glm::radians(a))}));
  Steps(1);
  EXPECT_NEAR(wheel->Angle(), 90.0f, 0.01f);
  EXPECT_NEAR(wheel->input(), 0.5f, 1e-4f);
  // On round past the lock: it stops there, crossing the +-180 line without a jump.
  for (float a = 0.0f; a <= 270.0f; a += 10.0f)
    wheel->OnDrag(
        At({200.0f + 100.0f * std::cos(glm::radians(a)), 200.0f + 100.0f * std::sin(glm::radians(a))}));
  EXPECT_FLOAT_EQ(wheel->input(), 1.0f);
  wheel->OnPointerUp(At({}));
  Steps(10);  // 0.2 s at 360 degrees a second
  EXPECT_NEAR(wheel->Angle(), 108.0f, 0.5f);
  Steps(40);
  EXPECT_EQ(wheel->Angle(), 0.0f);
}

TEST_F(VehicleControlsTest, TheJoystickReportsTheDragOverItsRadiusWithinTheCircle) {
  auto* stick = GameObject::Create("Stick")->AddComponent<VehicleJoystick>();
  stick->radius = 50.0f;
  stick->OnPointerDown(At({100.0f, 100.0f}));
  stick->OnDrag(At({125.0f, 90.0f}));
  EXPECT_FLOAT_EQ(stick->inputHorizontal(), 0.5f);
  EXPECT_FLOAT_EQ(stick->inputVertical(), 0.2f);
  stick->OnDrag(At({0.0f, 100.0f}));
  EXPECT_FLOAT_EQ(stick->inputHorizontal(), -1.0f);
  stick->OnPointerUp(At({}));
  EXPECT_EQ(stick->inputHorizontal(), 0.0f);
}

}  // namespace
}  // namespace platform
