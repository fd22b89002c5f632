/*
 * Polls the on-screen widgets into the panel's fields on each Update, adds the input axes, clamps
 * the sums and writes them to the vehicle GamePlayManager reports as current. Those writes replace
 * whatever the vehicle's inputs held, so a value set elsewhere, such as the handbrake from
 * ParkVehicle, lasts only while this panel is not updating. The gear buttons act on the same
 * vehicle, and getting out parks it before the camera, the panels and the character change over.
 */
#include "gameplay/controls/CarControlsPanel.h"

#include <algorithm>

#include "foundation/GameConstant.h"
#include "foundation/GameSettingManager.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehiclecontrols/VehicleJoystick.h"
#include "platform/vehiclecontrols/VehiclePressable.h"
#include "platform/vehiclecontrols/VehicleSteeringWheel.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
namespace {

template <class T>
void Show(const platform::Ref<T>& widget, bool visible) {
  T* component = widget.Get();
  if (!component) return;
  platform::GameObject& object = component->gameObject();
  // SetActive is called only on a real change, so running SetControl again leaves widgets that are
  // already right untouched.
  if (object.ActiveSelf() != visible) object.SetActive(visible);
}

void Send(std::string_view event) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

void ShowPanel(const platform::Ref<platform::GameObject>& panel, bool visible) {
  if (platform::GameObject* object = panel.Get()) object->SetActive(visible);
}

}  // namespace

void ParkVehicle(platform::VehicleController& vehicle) {
  vehicle.gasInput = 0.0f;
  vehicle.brakeInput = 0.0f;
  vehicle.steerInput = 0.0f;
  vehicle.boostInput = 0.0f;
  vehicle.handbrakeInput = 1.0f;
}

void CarControlsPanel::Start() {
  auto bind = [this](const platform::Ref<platform::ui::Button>& button, void (CarControlsPanel::*action)()) {
    // An absent button is skipped, so a panel laid out without one still gets the others wired.
    if (platform::ui::Button* b = button.Get()) b->onClick.Add(*this, [this, action] { (this->*action)(); });
  };
  bind(GearUP, &CarControlsPanel::GearUpButtonClick);
  bind(GearDown, &CarControlsPanel::GearDownButtonClick);
  bind(ResetButton, &CarControlsPanel::ResetButtonClick);
  bind(ExitButton, &CarControlsPanel::ExitCarButtonClick);
}

void CarControlsPanel::SetControl() {
  const GameSettingManager* settings = GameSettingManager::Instance();
  // Without a settings manager the touch buttons are the fallback, so the panel still offers a way
  // to steer.
  const MobileController scheme = settings ? settings->CurrentControl : MobileController::TouchScreen;
  gyroInput = 0.0f;
  switch (scheme) {
    case MobileController::TouchScreen:
      Show(leftButton, true);
      Show(rightButton, true);
      Show(NOSButton, canUseNos);
      Show(steeringWheel, false);
      Show(joystick, false);
      break;
    case MobileController::SteeringWheel:
      Show(steeringWheel, true);
      // Hidden even when canUseNos is true; the other two schemes follow that flag.
      Show(NOSButton, false);
      Show(joystick, false);
      Show(leftButton, false);
      Show(rightButton, false);
      break;
    case MobileController::Joystick:
      Show(joystick, true);
      Show(NOSButton, canUseNos);
      Show(steeringWheel, false);
      Show(leftButton, false);
      Show(rightButton, false);
      break;
  }
}

float CarControlsPanel::GetInput(const platform::Ref<platform::VehiclePressable>& button) {
  const platform::VehiclePressable* pressable = button.Get();
  return pressable ? pressable->input() : 0.0f;
}

void CarControlsPanel::ReadWidgets() {
  // The two gas widgets add up and may pass 1 here. Inputs() limits the total, so 0.8 and 0.6 end
  // as a throttle of 1.
  gasInput = GetInput(gasButton) + GetInput(gradualGasButton);
  brakeInput = GetInput(brakeButton);
  leftInput = GetInput(leftButton);
  rightInput = GetInput(rightButton);
  handbrakeInput = GetInput(handbrakeButton);
  NOSInput = std::clamp(GetInput(NOSButton), 0.0f, 1.0f);
  if (const platform::VehicleSteeringWheel* wheel = steeringWheel.Get()) steeringWheelInput = wheel->input();
  if (const platform::VehicleJoystick* stick = joystick.Get()) joystickInput = stick->inputHorizontal();
}

DriveInputs CarControlsPanel::Inputs() const {
  const float vertical = platform::Input::GetAxis(kVerticalAxis);
  const float horizontal = platform::Input::GetAxis(kHorizontalAxis);
  DriveInputs in;
  // One axis works both pedals. At -0.6 with no pedal pressed the throttle clamps to 0 and the
  // brake becomes 0.6; with the gas widget at 1 the same axis leaves 0.4 throttle beside 0.6
  // brake.
  in.throttle = std::clamp(gasInput + vertical, 0.0f, 1.0f);
  // The inner clamp drops the positive half of the axis, so pushing forward cannot cancel a held
  // brake: button 1 with axis 1 stays at 1 instead of falling to 0.
  in.brake = std::clamp(brakeInput + std::clamp(-vertical, 0.0f, 1.0f), 0.0f, 1.0f);
  // Opposite sources cancel, so both buttons held give 0, while the right button at 1 plus an axis
  // at 0.5 makes 1.5 and is cut to 1.
  in.steer = std::clamp(rightInput - leftInput + steeringWheelInput + gyroInput + joystickInput + horizontal,
                        -1.0f, 1.0f);
  in.handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
  in.boost = std::clamp(NOSInput, 0.0f, 1.0f);
  return in;
}

void CarControlsPanel::Update() {
  ReadWidgets();
  FeedVehicle();
}

void CarControlsPanel::FeedVehicle() {
  const GamePlayManager* manager = GamePlayManager::Instance();
  // Looked up afresh on each call, so a change of car takes effect on the next frame without
  // rebinding anything.
  platform::VehicleController* vehicle = manager ? manager->CurrentVehicle() : nullptr;
  if (!vehicle) return;
  const DriveInputs in = Inputs();
  vehicle->gasInput = in.throttle;
  vehicle->brakeInput = in.brake;
  vehicle->steerInput = in.steer;
  vehicle->handbrakeInput = in.handbrake;
  vehicle->boostInput = in.boost;
}

void CarControlsPanel::GearUpButtonClick() {
  const GamePlayManager* manager = GamePlayManager::Instance();
  if (platform::VehicleController* vehicle = manager ? manager->CurrentVehicle() : nullptr)
    vehicle->GearShiftUp();
}

void CarControlsPanel::GearDownButtonClick() {
  const GamePlayManager* manager = GamePlayManager::Instance();
  if (platform::VehicleController* vehicle = manager ? manager->CurrentVehicle() : nullptr)
    vehicle->GearShiftDown();
}

void CarControlsPanel::ResetButtonClick() {
  GamePlayManager* manager = GamePlayManager::Instance();
  const platform::GameObject* car = manager ? manager->CurrentCar() : nullptr;
  // With no car of the player's own, nothing is reset and only the click is reported. Sending the
  // event ahead of this test would count a successful reset twice.
  if (!car || !IsMine(*car)) {
    Send(GameConstant::ResetPostionButton_analaytics);
    return;
  }
  manager->ResetPostion();  // sends "ClickResetButton" once
}

void CarControlsPanel::ExitCarButtonClick() {
  CharacterDataManager* characters = CharacterDataManager::Instance();
  // Checked before anything changes: without a character the player would lose the driving panel
  // and have nobody to walk with.
  if (!characters || !characters->HasCharacter()) return;
  const GamePlayManager* manager = GamePlayManager::Instance();
  // Nobody drives the car from now on: it must not keep the last frame's throttle.
  if (platform::VehicleController* vehicle = manager ? manager->CurrentVehicle() : nullptr)
    ParkVehicle(*vehicle);
  if (CameraRferenceManager* cameras = CameraRferenceManager::Instance()) cameras->SwitchCamera();
  if (const UIGamePlayReferenes* ui = UIGamePlayReferenes::Instance()) {
    ShowPanel(ui->CarControlPanel, false);
    ShowPanel(ui->CharacterControlPanel, true);
  }
  // Besides showing the character this moves it to the car's get-out point, so it appears where
  // the car stands now and not where it was last left.
  characters->ActiveCharacter(true);
}

}  // namespace TeamplateGame
