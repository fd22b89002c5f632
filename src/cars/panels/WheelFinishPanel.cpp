/*
 * Binds the wheel finish controls to the current car's record in both directions. Each handler
 * added in Start passes its control's new value to a CarDataManager setter, and ShowValues reads
 * the same values back into the controls. ShowValues sets them silently, so showing the tab does
 * not write the record again. A missing control or manager is skipped, and the garage is saved
 * when the tab is hidden.
 */
#include "cars/panels/WheelFinishPanel.h"

#include <cmath>

#include "cars/CarDataManager.h"
#include "cars/CarValueLimits.h"
#include "cars/panels/GarageNavigation.h"

namespace TeamplateGame {

using GarageNavigation::Cars;

namespace {

// Rounds to the nearest whole number, halves away from zero: 2.6 becomes 3, where a plain cast
// would give 2.
int Whole(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

// The handlers hold no manager: each looks it up when its control changes, so one that is absent
// at Start can still be used later.
void WheelFinishPanel::Start() {
  if (auto* s = rimStyleSlider.Get())
    s->onValueChanged.Add(*this, [](float v) {
      if (CarDataManager* cars = Cars()) cars->RimType(Whole(v));
    });
  if (auto* p = rimColorPicker.Get())
    p->onColorChanged.Add(*this, [](glm::vec4 rgb) {
      if (CarDataManager* cars = Cars()) cars->RimsColor(GarageNavigation::ToColor(rgb));
    });
  if (auto* s = rimReflectionSlider.Get())
    s->onValueChanged.Add(*this, [](float v) {
      if (CarDataManager* cars = Cars()) cars->RimsReflection(v);
    });
  if (auto* d = tireDropdown.Get())
    d->onValueChanged.Add(*this, [](int v) {
      if (CarDataManager* cars = Cars()) cars->TireTextuerType(v);
    });
  if (auto* d = brakeDropdown.Get())
    d->onValueChanged.Add(*this, [](int v) {
      if (CarDataManager* cars = Cars()) cars->BrakeType(v);
    });
  if (auto* s = frontProfileSlider.Get())
    s->onValueChanged.Add(*this, [](float v) {
      if (CarDataManager* cars = Cars()) cars->SizeTireF(Whole(v));
    });
  if (auto* s = rearProfileSlider.Get())
    s->onValueChanged.Add(*this, [](float v) {
      if (CarDataManager* cars = Cars()) cars->SizeTireB(Whole(v));
    });
}

void WheelFinishPanel::OnDisable() { GarageNavigation::SaveGarage(); }

void WheelFinishPanel::ShowValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  namespace L = CarValueLimits;
  const auto show = [](platform::Ref<platform::ui::Slider>& ref, L::Range<float> range, float value) {
    if (auto* slider = ref.Get()) GarageNavigation::ShowSlider(*slider, range.min, range.max, value);
  };
  // Sliders work in floats, so integer limits are converted before use.
  const auto whole = [](L::Range<int32_t> r) { return L::Range<float>{float(r.min), float(r.max)}; };
  show(rimStyleSlider, whole(L::kRimType), float(cars->RimType()));
  show(rimReflectionSlider, L::kUnit, cars->RimsReflection());
  show(frontProfileSlider, whole(L::kTireProfile), float(cars->SizeTireF()));
  show(rearProfileSlider, whole(L::kTireProfile), float(cars->SizeTireB()));
  if (auto* p = rimColorPicker.Get()) p->SetColorWithoutNotify(GarageNavigation::ToVec(cars->RimsColor()));
  if (auto* d = tireDropdown.Get()) d->SetValueWithoutNotify(cars->TireTextuerType());
  if (auto* d = brakeDropdown.Get()) d->SetValueWithoutNotify(cars->BrakeType());
}

}  // namespace TeamplateGame
