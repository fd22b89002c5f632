/*
 * Links four toggles and one slider to the matching values of the car manager. A change runs the
 * control's Set method, which reads the control and writes to the manager; ShowValues goes the
 * other way. The helper's strength and its toggle are tied together, so moving the slider also
 * refreshes the toggle.
 */
#include "cars/panels/StearingAsistancePanel.h"

#include "cars/CarDataManager.h"
#include "cars/CarValueLimits.h"
#include "cars/panels/GarageNavigation.h"

namespace TeamplateGame {

using GarageNavigation::Cars;

namespace {

// The type of `set` picks the overload that takes a bool, since a name such as TCS is also the
// getter that ShowValues calls.
void Switch(platform::ui::Toggle* toggle, void (CarDataManager::*set)(bool)) {
  if (CarDataManager* cars = Cars(); cars != nullptr && toggle != nullptr) (cars->*set)(toggle->IsOn());
}

}  // namespace

void StearingAsistancePanel::Start() {
  if (auto* t = TCS.Get()) t->onValueChanged.Add(*this, [this](bool) { SetTCS(); });
  if (auto* t = ABS.Get()) t->onValueChanged.Add(*this, [this](bool) { SetABS(); });
  if (auto* t = ESP.Get()) t->onValueChanged.Add(*this, [this](bool) { SetESP(); });
  if (auto* t = SH.Get()) t->onValueChanged.Add(*this, [this](bool) { SetSH(); });
  if (auto* s = SterHelper.Get()) s->onValueChanged.Add(*this, [this](float) { SHSlider(); });
}

void StearingAsistancePanel::OnDisable() { GarageNavigation::SaveGarage(); }

void StearingAsistancePanel::SetTCS() { Switch(TCS.Get(), &CarDataManager::TCS); }
void StearingAsistancePanel::SetABS() { Switch(ABS.Get(), &CarDataManager::ABS); }
void StearingAsistancePanel::SetESP() { Switch(ESP.Get(), &CarDataManager::ESP); }
void StearingAsistancePanel::SetSH() { Switch(SH.Get(), &CarDataManager::SH); }

void StearingAsistancePanel::SHSlider() {
  CarDataManager* cars = Cars();
  if (cars == nullptr || SterHelper.Get() == nullptr) return;
  cars->StearingHelper(SterHelper.Get()->Value());
  // The toggle is read back from the record after the strength is written. It is set silently,
  // because its handler would only send the same switch to the manager again.
  if (auto* t = SH.Get()) t->SetIsOnWithoutNotify(cars->SH());
}

void StearingAsistancePanel::ShowValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  if (auto* t = TCS.Get()) t->SetIsOnWithoutNotify(cars->TCS());
  if (auto* t = ABS.Get()) t->SetIsOnWithoutNotify(cars->ABS());
  if (auto* t = ESP.Get()) t->SetIsOnWithoutNotify(cars->ESP());
  if (auto* t = SH.Get()) t->SetIsOnWithoutNotify(cars->SH());
  const auto unit = CarValueLimits::kUnit;
  if (auto* s = SterHelper.Get())
    GarageNavigation::ShowSlider(*s, unit.min, unit.max, cars->StearingHelper());
}

}  // namespace TeamplateGame
