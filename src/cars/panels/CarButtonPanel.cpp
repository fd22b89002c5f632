/*
 * Turns four garage buttons into toggles. Each handler first refreshes the flags through
 * ReadState, flips its own and sends the new value to the car or the car manager, so the flags are
 * only a working copy between presses.
 */
#include "cars/panels/CarButtonPanel.h"

#include "cars/CarDataManager.h"
#include "cars/panels/GarageNavigation.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

void CarButtonPanel::Start() {
  isOn = flisherIsOn = smoke = flame = false;
  if (auto* b = headLightsButton.Get()) b->onClick.Add(*this, [this] { HeadLights(); });
  if (auto* b = flisherButton.Get()) b->onClick.Add(*this, [this] { FlisherLights(); });
  if (auto* b = smokeButton.Get()) b->onClick.Add(*this, [this] { ShowSmoke(); });
  if (auto* b = flameButton.Get()) b->onClick.Add(*this, [this] { ShowFlame(); });
}

void CarButtonPanel::ReadState() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  // Without a vehicle the two light flags keep their last values, while the preview flags are
  // still refreshed.
  if (const platform::VehicleController* vehicle = cars->CurrentVehicleCar.Get()) {
    isOn = vehicle->highBeamHeadLightsOn;
    // Only the All state counts as hazard lights, so with any other indicator state the next press
    // switches the hazards on.
    flisherIsOn = vehicle->indicatorsOn == platform::IndicatorsOn::All;
  }
  smoke = cars->SmokePreviewOn();
  flame = cars->FlamePreviewOn();
}

void CarButtonPanel::HeadLights() {
  ReadState();
  isOn = !isOn;
  if (CarDataManager* cars = GarageNavigation::Cars())
    if (CustomizeCar* car = cars->CurrentCustomizeCar()) car->ActiveFrontLight(isOn);
}

void CarButtonPanel::FlisherLights() {
  ReadState();
  flisherIsOn = !flisherIsOn;
  if (CarDataManager* cars = GarageNavigation::Cars()) flisherIsOn ? cars->FlishertOn() : cars->FlishertOff();
}

void CarButtonPanel::ShowSmoke() {
  ReadState();
  smoke = !smoke;
  if (CarDataManager* cars = GarageNavigation::Cars()) cars->PreviewSmokeParticle(smoke);
}

void CarButtonPanel::ShowFlame() {
  ReadState();
  flame = !flame;
  if (CarDataManager* cars = GarageNavigation::Cars()) cars->PreviewFlame(flame);
}

}  // namespace TeamplateGame
