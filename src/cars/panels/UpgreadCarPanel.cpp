/*
 * Moves four whole numbers and the drivetrain choice between the tab's controls and the car
 * manager. A finished edit runs its Set method, which gives Typed the field, its limits and the
 * manager's getter and setter; Typed parses the text with GetNumber and checks the range. The
 * dropdown has its own check in SetWheels. ShowValues fills the controls from the record.
 */
#include "cars/panels/UpgreadCarPanel.h"

#include <charconv>
#include <string>

#include "cars/CarDataManager.h"
#include "cars/CarValueLimits.h"
#include "cars/panels/GarageNavigation.h"
#include "foundation/LocalizedText.h"
#include "platform/base/Log.h"

namespace TeamplateGame {

namespace {

using Getter = int32_t (CarDataManager::*)() const;
using Setter = void (CarDataManager::*)(int32_t);

// Writes the field's number through `set` when it is a whole number inside `range`; otherwise
// logs the refusal and puts the record's value back in the field.
void Typed(platform::ui::InputField* field, const char* what, CarValueLimits::Range<int32_t> range,
           Getter get, Setter set) {
  CarDataManager* cars = GarageNavigation::Cars();
  if (field == nullptr || cars == nullptr) return;
  const std::optional<int32_t> number = UpgreadCarPanel::GetNumber(field->text());
  if (number && range.Contains(*number)) {
    (cars->*set)(*number);
  } else {
    platform::Log::Warning("Tuning: {} \"{}\" refused (a whole number from {} to {})", what, field->text(),
                           range.min, range.max);
  }
  // Runs after both branches, so an accepted number is also shown in plain form, without the
  // spaces or plus sign that GetNumber lets through.
  field->SetTextWithoutNotify(std::to_string((cars->*get)()));
}

}  // namespace

void UpgreadCarPanel::Start() {
  const std::pair<platform::Ref<platform::ui::InputField>, void (UpgreadCarPanel::*)()> fields[] = {
      {maxSpeed, &UpgreadCarPanel::SetMaxSpeed},
      {maxTorque, &UpgreadCarPanel::SetMaxTorque},
      {maxBreaK, &UpgreadCarPanel::SetMaxBreak},
      {mass, &UpgreadCarPanel::SetMass}};
  // The handler pointer is copied into the lambda, because the local array is gone when the event
  // fires.
  for (const auto& [ref, handler] : fields)
    if (auto* field = ref.Get())
      field->onEndEdit.Add(*this, [this, h = handler](const std::string&) { (this->*h)(); });
  if (auto* drop = DrivetrainMode.Get()) drop->onValueChanged.Add(*this, [this](int) { SetWheels(); });
}

void UpgreadCarPanel::OnDisable() { GarageNavigation::SaveGarage(); }

void UpgreadCarPanel::SetMaxSpeed() {
  // The same name is given twice: the Getter and Setter parameter types each pick their own
  // overload.
  Typed(maxSpeed.Get(), "top speed", CarValueLimits::kMaxSpeed, &CarDataManager::MaxSpeed,
        &CarDataManager::MaxSpeed);
}
void UpgreadCarPanel::SetMaxTorque() {
  Typed(maxTorque.Get(), "torque", CarValueLimits::kMaxTorque, &CarDataManager::MaxTorque,
        &CarDataManager::MaxTorque);
}
void UpgreadCarPanel::SetMaxBreak() {
  Typed(maxBreaK.Get(), "brake", CarValueLimits::kMaxBrake, &CarDataManager::MaxBreaK,
        &CarDataManager::MaxBreaK);
}
void UpgreadCarPanel::SetMass() {
  Typed(mass.Get(), "mass", CarValueLimits::kMass, &CarDataManager::Mass, &CarDataManager::Mass);
}

void UpgreadCarPanel::SetWheels() {
  CarDataManager* cars = GarageNavigation::Cars();
  platform::ui::Dropdown* drop = DrivetrainMode.Get();
  if (cars == nullptr || drop == nullptr) return;
  // A choice outside the range is dropped without a log entry.
  if (CarValueLimits::kDrivetrainMode.Contains(drop->Value())) cars->DrivetrainMode(drop->Value());
}

// Spaces and a leading plus are removed first, since from_chars accepts neither: " +42 " gives 42.
std::optional<int32_t> UpgreadCarPanel::GetNumber(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  // "+-5" keeps its plus and is refused instead of being read as -5; a lone "+" is refused too.
  if (value.size() > 1 && value.front() == '+' && value[1] != '-') value.remove_prefix(1);
  int32_t number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text must be used up: "12.5" stops at the point and gives nothing. A number too
  // large for int32_t sets the error.
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return number;
}

void UpgreadCarPanel::ShowValues() {
  const CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) return;
  const std::pair<platform::Ref<platform::ui::InputField>, int32_t> fields[] = {
      {maxSpeed, cars->MaxSpeed()},
      {maxTorque, cars->MaxTorque()},
      {maxBreaK, cars->MaxBreaK()},
      {mass, cars->Mass()}};
  for (const auto& [ref, value] : fields)
    if (auto* field = ref.Get()) field->SetTextWithoutNotify(std::to_string(value));
  if (auto* drop = DrivetrainMode.Get()) {
    std::vector<std::string> captions;
    for (const std::string& key : drivetrainKeys) captions.push_back(Localized(key));
    // Cleared on each showing, or the captions would pile up; the value is set last, once the
    // options it selects from exist.
    drop->ClearOptions();
    drop->AddOptions(captions);
    drop->SetValueWithoutNotify(cars->DrivetrainMode());
  }
}

}  // namespace TeamplateGame
