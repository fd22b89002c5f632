#pragma once
// The driving panel: turns the on-screen controls of the chosen scheme (left/right buttons,
// steering wheel or joystick) and the keyboard or gamepad axes ("Vertical", "Horizontal")
// into the current car's inputs every frame, and offers gear, reset and get-out buttons.
// The sums are clamped to the controller's ranges, so pedal and key together give full
// throttle, not more.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class VehicleController;
class VehicleJoystick;
class VehiclePressable;
class VehicleSteeringWheel;
namespace ui {
class Button;
}
}  // namespace platform

namespace TeamplateGame {

// What the panel writes into a car each frame.
struct DriveInputs {
  float throttle = 0.0f;
  float brake = 0.0f;
  float steer = 0.0f;
  float handbrake = 0.0f;
  float boost = 0.0f;
};

class CarControlsPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CarControlsPanel)
  static constexpr const char* kVerticalAxis = "Vertical";
  static constexpr const char* kHorizontalAxis = "Horizontal";

  platform::Ref<platform::VehiclePressable> gasButton, gradualGasButton, brakeButton, leftButton, rightButton,
      handbrakeButton, NOSButton;
  platform::Ref<platform::VehicleSteeringWheel> steeringWheel;
  platform::Ref<platform::VehicleJoystick> joystick;
  platform::Ref<platform::ui::Button> GearUP, GearDown, ResetButton, ExitButton;

  float gasInput = 0.0f, brakeInput = 0.0f, leftInput = 0.0f, rightInput = 0.0f, steeringWheelInput = 0.0f,
        handbrakeInput = 0.0f, NOSInput = 0.0f, gyroInput = 0.0f, joystickInput = 0.0f;
  bool canUseNos = false;

  void Start() override;
  void OnEnable() override { SetControl(); }
  void Update() override;

  // Shows the widgets of the scheme chosen in the settings.
  void SetControl();
  // The press amount of a pressable widget, 0 when it is absent.
  static float GetInput(const platform::Ref<platform::VehiclePressable>& button);
  // This frame's inputs, summed and clamped.
  DriveInputs Inputs() const;
  // Writes this frame's inputs into the current car.
  void FeedVehicle();

  void GearUpButtonClick();
  void GearDownButtonClick();
  void ResetButtonClick();
  // Gets out: the character's camera and panel, the car held on its handbrake.
  void ExitCarButtonClick();

 private:
  void ReadWidgets();
};

// Holds a car that nobody drives: no throttle, steering or boost, the handbrake on.
void ParkVehicle(platform::VehicleController& vehicle);

}  // namespace TeamplateGame
