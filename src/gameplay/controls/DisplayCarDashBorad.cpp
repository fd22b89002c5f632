/*
 * Copies the current vehicle's readings into the dashboard's fields each frame, then shows speed,
 * gear, engine speed and heat from them. Update keeps the order: InitUI sets the slider ranges,
 * GetValues fills the fields, SetUI draws from the fields alone. With no current vehicle the step
 * is skipped and the last readings stay.
 */
#include "gameplay/controls/DisplayCarDashBorad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/GamePlayManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {
namespace {

platform::VehicleController* CurrentVehicle() {
  const GamePlayManager* manager = GamePlayManager::Instance();
  return manager ? manager->CurrentVehicle() : nullptr;
}

}  // namespace

void DisplayCarDashBorad::InitUI() {
  const platform::VehicleController* car = CurrentVehicle();
  if (!car) return;  // the car comes at the level's first frame; Update tries again
  if (platform::ui::Slider* rpm = RpmSlider.Get()) {
    rpm->MinValue(0.0f);
    // The extra 200 leaves room at the top: an engine limited to 7000 gets a slider up to 7200, so
    // full revs stop short of its end.
    rpm->MaxValue(car->maxEngineRPM + 200.0f);
  }
  if (platform::ui::Slider* heat = HeatSlider.Get()) {
    heat->MinValue(0.0f);
    heat->MaxValue(100.0f);
  }
  initialised_ = true;
}

void DisplayCarDashBorad::GetValues(const platform::VehicleController& car) {
  RPM = car.EngineRPM();
  KMH = car.Speed();
  direction = car.Direction();
  // The controller counts gears from 0; the dashboard shows first gear as 1.
  Gear = std::clamp(car.CurrentGear() + 1, 1, 6);
  changingGear = car.ChangingGear();
  NGear = car.NGear();
  engineHeat = car.EngineHeat();
  ABS = car.ABSAct();
  ESP = car.ESPAct();
  // The handbrake input is a graded value, so a light touch such as 0.05 does not count as parked.
  Park = car.handbrakeInput > 0.1f;
  Headlights = car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn;
  indicators = static_cast<int>(car.indicatorsOn);
}

void DisplayCarDashBorad::Update() {
  const platform::VehicleController* car = CurrentVehicle();
  if (!car) return;
  if (!initialised_) InitUI();
  GetValues(*car);
  SetUI();
}

void DisplayCarDashBorad::SetUI() {
  // Rounded down, so 59.9 reads 59; the cast to an integer keeps to_string from printing decimals.
  if (platform::ui::Text* speed = SpeeCarText.Get())
    speed->text(std::to_string(static_cast<long long>(std::floor(KMH))));
  if (platform::ui::Text* gear = GearText.Get()) gear->text(std::to_string(Gear));
  // Written without notifying, so these per-frame updates do not set off the slider's
  // value-changed listeners.
  if (platform::ui::Slider* rpm = RpmSlider.Get()) rpm->SetValueWithoutNotify(RPM);
  if (platform::ui::Slider* heat = HeatSlider.Get()) heat->SetValueWithoutNotify(engineHeat);
}

}  // namespace TeamplateGame
