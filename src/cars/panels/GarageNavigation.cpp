#include "cars/panels/GarageNavigation.h"

#include <algorithm>

#include "cars/CarDataManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame::GarageNavigation {

void OpenClosePanel(platform::GameObject* open, platform::GameObject* close) {
  if (UiHomeSceneController* stack = UiHomeSceneController::Instance()) {
    stack->OpenClosePanel(open, close);
    return;
  }
  if (close != nullptr) close->SetActive(false);
  if (open != nullptr) open->SetActive(true);
}

platform::GameObject* HomePanel(platform::GameObject* own, std::string_view name) {
  if (own != nullptr) return own;
  UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
  UiHomeSceneReferences::Panel* panel = panels != nullptr ? panels->Find(name) : nullptr;
  return panel != nullptr ? panel->Get() : nullptr;
}

CarDataManager* Cars() {
  CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) platform::Log::Error("Garage: no CarDataManager");
  return cars;
}

bool SaveGarage() {
  CarDataManager* cars = CarDataManager::Instance();  // gone already while the game shuts down
  return cars != nullptr && cars->SaveData();
}

void ShowSlider(platform::ui::Slider& slider, float min, float max, float value) {
  if (!(max > min)) return;  // no limits known (no live car): the slider stays as it is
  value = std::clamp(value, min, max);
  // Widen to hold the old value, the new one and the new range; place the value; then narrow,
  // which clips nothing any more.
  slider.MinValue(std::min({slider.MinValue(), slider.Value(), min}));
  slider.MaxValue(std::max({slider.MaxValue(), slider.Value(), max}));
  slider.SetValueWithoutNotify(value);
  slider.MinValue(min);
  slider.MaxValue(max);
}

}  // namespace TeamplateGame::GarageNavigation
