/*
 * Passes a press on preset button i to the car manager as behaviour i, and saves when hidden.
 */
#include "cars/panels/DriftModePanel.h"

#include "cars/CarDataManager.h"
#include "cars/panels/GarageNavigation.h"

namespace TeamplateGame {

void DriftModePanel::Start() {
  for (int i = 0; i < static_cast<int>(presetButtons.size()); ++i)
    if (auto* b = presetButtons[i].Get()) b->onClick.Add(*this, [this, i] { SetBehavior(i); });
}

void DriftModePanel::OnDisable() { GarageNavigation::SaveGarage(); }

// Also false without a car manager, which Cars() has then logged.
bool DriftModePanel::SetBehavior(int index) {
  CarDataManager* cars = GarageNavigation::Cars();
  return cars != nullptr && cars->SelectBehavior(index);
}

}  // namespace TeamplateGame
