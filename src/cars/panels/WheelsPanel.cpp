/*
 * Edits seven wheel and suspension quantities of the current car, for the front axle, the rear
 * axle or both. One index, Quantity, ties together the sliders, their ranges, the record's fields,
 * the manager's setters and the stored reset values, so these tables must keep the same order. A
 * slider change goes through Changed to Write, which calls the setter for one axle; ShowValues
 * brings the record back to the sliders. OnEnable first takes the reset point and the ranges, then
 * fills the sliders.
 */
#include "cars/panels/WheelsPanel.h"

#include "cars/CarDataManager.h"
#include "cars/DefaultSliderCarData.h"
#include "cars/panels/GarageNavigation.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

using Record = GameData::CarData;

namespace {

// The record's front and rear field of each quantity.
struct AxleFields {
  float Record::*front;
  float Record::*rear;
};
// Rows follow the order of Quantity: Camber is 3, so kFields[3] names wheelCamperF and
// wheelCamperB.
constexpr std::array<AxleFields, WheelsPanel::kQuantities> kFields{{
    {&Record::sizeWheelF, &Record::sizeWheelB},
    {&Record::wheelWidthF, &Record::wheelWidthB},
    {&Record::trackWidthF, &Record::trackWidthB},
    {&Record::wheelCamperF, &Record::wheelCamperB},
    {&Record::frontSuSpentionDistance, &Record::backSuspentionDistance},
    {&Record::frontSuspentionSpringForce, &Record::backSuspentionSpringForce},
    {&Record::frontSuspentionSpringDamp, &Record::backSuspentionSpringDamp},
}};

}  // namespace

void WheelsPanel::Start() {
  // q is captured by value, because each handler outlives the loop and must keep its own quantity.
  for (int q = 0; q < kQuantities; ++q)
    if (platform::ui::Slider* slider = SliderOf(static_cast<Quantity>(q)))
      slider->onValueChanged.Add(*this, [this, q](float) { Changed(static_cast<Quantity>(q)); });
  if (auto* b = forntWheelButton.Get()) b->onClick.Add(*this, [this] { FrontWheels(); });
  if (auto* b = backWheelButton.Get()) b->onClick.Add(*this, [this] { BackWheels(); });
  if (auto* b = allWheelButton.Get()) b->onClick.Add(*this, [this] { AlltWheels(); });
  if (auto* b = ResetButton.Get()) b->onClick.Add(*this, [this] { ResetButtonClick(); });
  if (auto* b = geometryTabButton.Get()) b->onClick.Add(*this, [this] { ShowFinish(false); });
  if (auto* b = finishTabButton.Get()) b->onClick.Add(*this, [this] { ShowFinish(true); });
}

// The reset point is taken before the user can move a slider, and the ranges must be in place
// before ShowValues uses them. The chosen axle is kept from the last showing, while the tab
// returns to geometry.
void WheelsPanel::OnEnable() {
  TimeDuration::OnEnable();
  SetInitValues();
  InitSliderValues();
  ShowValues();
  ShowFinish(false);
}

void WheelsPanel::OnDisable() {
  // Set before the base call, so the base class sees the object's current name when it handles the
  // hide.
  name = gameObject().Name();
  TimeDuration::OnDisable();
  GarageNavigation::SaveGarage();
}

platform::ui::Slider* WheelsPanel::SliderOf(Quantity quantity) const {
  const std::array<platform::ui::Slider*, kQuantities> sliders{sizeWheel.Get(),
                                                               WidthWheel.Get(),
                                                               trackWheel.Get(),
                                                               camperWheel.Get(),
                                                               suspentionDistanceWheel.Get(),
                                                               suspentionSpringForceWheel.Get(),
                                                               suspentionSpringDampWheel.Get()};
  return sliders[quantity];
}

float WheelsPanel::Read(const Record& record, Quantity quantity, bool rearAxle) {
  return record.*(rearAxle ? kFields[quantity].rear : kFields[quantity].front);
}

void WheelsPanel::InitSliderValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  const DefaultSliderCarData* limits = cars != nullptr ? cars->defaultCarData.Get() : nullptr;
  // Without limits the old ranges stay, which are 0 to 0 until the first successful call.
  if (limits == nullptr) return;
  ranges = {{
      {limits->minSizeWheelSlider, limits->maxSizeWheelSlider},
      {limits->minWidthWheelSlider, limits->maxWidthWheelSlider},
      {limits->minTrackWheelSlider, limits->maxTrackWheelSlider},
      {limits->minCamberWheelSlider, limits->maxCamberWheelSlider},
      {limits->minSuspentionDistanceWheelSlider, limits->maxSuspentionDistanceWheelSlider},
      {limits->minSuspentionSpringForceWheelSlider, limits->maxSuspentionSpringForceWheelSlider},
      {limits->minSuspentionSpringDampWheelSlider, limits->maxSuspentionSpringDampWheelSlider},
  }};
}

void WheelsPanel::SetInitValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  const Record record = cars->CurrentCarData();
  for (int q = 0; q < kQuantities; ++q) {
    front[q] = Read(record, static_cast<Quantity>(q), false);
    rear[q] = Read(record, static_cast<Quantity>(q), true);
  }
}

// Writes both axles whatever axle is chosen, directly through Write rather than by moving sliders.
// The sliders catch up in ShowValues at the end.
void WheelsPanel::ResetValues() {
  for (int q = 0; q < kQuantities; ++q) {
    Write(static_cast<Quantity>(q), false, front[q]);
    Write(static_cast<Quantity>(q), true, rear[q]);
  }
  ShowValues();
}

void WheelsPanel::ShowFinish(bool finish) {
  if (auto* tab = geometryTab.Get()) tab->SetActive(!finish);
  if (auto* tab = finishTab.Get()) tab->SetActive(finish);
  // The open tab's button is disabled and the other enabled, so with finish true only the geometry
  // button can be pressed.
  if (auto* b = geometryTabButton.Get()) b->Interactable(finish);
  if (auto* b = finishTabButton.Get()) b->Interactable(!finish);
}

void WheelsPanel::ChooseAxle(WheelsPart part) {
  wheelsPart = part;
  ShowValues();
}

void WheelsPanel::ShowAxle() {
  if (auto* b = forntWheelButton.Get()) b->Interactable(wheelsPart != WheelsPart::Front);
  if (auto* b = backWheelButton.Get()) b->Interactable(wheelsPart != WheelsPart::Back);
  if (auto* b = allWheelButton.Get())
    b->Interactable(wheelsPart == WheelsPart::Front || wheelsPart == WheelsPart::Back);
}

void WheelsPanel::Changed(Quantity quantity) {
  const platform::ui::Slider* slider = SliderOf(quantity);
  if (slider == nullptr) return;
  const float value = slider->Value();
  // Each test excludes the opposite axle, so All passes both: Front writes the front only, Back
  // writes the rear only, and All gives both axles the same value.
  if (wheelsPart != WheelsPart::Back) Write(quantity, false, value);
  if (wheelsPart != WheelsPart::Front) Write(quantity, true, value);
}

void WheelsPanel::Write(Quantity quantity, bool rearAxle, float value) {
  CarDataManager* cars = GarageNavigation::Cars();
  if (cars == nullptr) return;
  using Setter = void (CarDataManager::*)(float);
  // The Setter type selects the member that takes a float, should a name be overloaded. In each
  // pair, first is the front axle and second the rear.
  static constexpr std::array<std::pair<Setter, Setter>, kQuantities> setters{{
      {&CarDataManager::SizeWheelF, &CarDataManager::SizeWheelB},
      {&CarDataManager::WheelWidthF, &CarDataManager::WheelWidthB},
      {&CarDataManager::TrackWidthF, &CarDataManager::TrackWidthB},
      {&CarDataManager::WheelCamperF, &CarDataManager::WheelCamperB},
      {&CarDataManager::FrontsuSpentionDistance, &CarDataManager::BackSuspentionDistance},
      {&CarDataManager::FrontSuspentionSpringForce, &CarDataManager::BackSuspentionSpringForce},
      {&CarDataManager::FrontSuspentionSpringDamp, &CarDataManager::BackSuspentionSpringDamp},
  }};
  (cars->*(rearAxle ? setters[quantity].second : setters[quantity].first))(value);
}

void WheelsPanel::ShowValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  const Record record = cars->CurrentCarData();
  // With All chosen and axles that differ, say front 0.3 and rear 0.4, the slider shows 0.3; the
  // rear keeps 0.4 until that slider is moved.
  for (int q = 0; q < kQuantities; ++q)
    if (platform::ui::Slider* slider = SliderOf(static_cast<Quantity>(q)))
      GarageNavigation::ShowSlider(*slider, ranges[q].first, ranges[q].second,
                                   Read(record, static_cast<Quantity>(q), wheelsPart == WheelsPart::Back));
  ShowAxle();
}

}  // namespace TeamplateGame
