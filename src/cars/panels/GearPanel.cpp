/*
 * Carries the gearbox controls' values to the car manager when the player changes them, and back
 * into the controls when the tab is shown. The handlers ignore the value the event brings and read
 * the control itself, so they can also be called directly.
 */
#include "cars/panels/GearPanel.h"

#include "cars/CarDataManager.h"
#include "cars/CarValueLimits.h"
#include "cars/panels/GarageNavigation.h"

namespace TeamplateGame {

using GarageNavigation::Cars;

void GearPanel::Start() {
  if (auto* t = autoGear.Get()) t->onValueChanged.Add(*this, [this](bool) { AutoGear(); });
  if (auto* s = gearShftTherlshod.Get()) s->onValueChanged.Add(*this, [this](float) { GearShftTherlshod(); });
  if (auto* s = gearCluchTherlshold.Get())
    s->onValueChanged.Add(*this, [this](float) { GearCluchTherlshold(); });
}

void GearPanel::OnDisable() { GarageNavigation::SaveGarage(); }

void GearPanel::AutoGear() {
  if (CarDataManager* cars = Cars(); cars && autoGear.Get()) cars->AutoGear(autoGear.Get()->IsOn());
}
void GearPanel::GearShftTherlshod() {
  if (CarDataManager* cars = Cars(); cars && gearShftTherlshod.Get())
    cars->ShiftingThreshold(gearShftTherlshod.Get()->Value());
}
void GearPanel::GearCluchTherlshold() {
  if (CarDataManager* cars = Cars(); cars && gearCluchTherlshold.Get())
    cars->ClutchThreshold(gearCluchTherlshold.Get()->Value());
}

// Asks for the instance directly instead of through Cars(), so a missing manager leaves the
// controls as they are without an error in the log.
void GearPanel::ShowValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  const auto unit = CarValueLimits::kUnit;
  if (auto* t = autoGear.Get()) t->SetIsOnWithoutNotify(cars->AutoGear());
  // A recorded value outside the unit range is shown at the nearer end.
  if (auto* s = gearShftTherlshod.Get())
    GarageNavigation::ShowSlider(*s, unit.min, unit.max, cars->ShiftingThreshold());
  if (auto* s = gearCluchTherlshold.Get())
    GarageNavigation::ShowSlider(*s, unit.min, unit.max, cars->ClutchThreshold());
}

}  // namespace TeamplateGame
