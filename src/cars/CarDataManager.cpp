/*
 * Holds one customization record per catalogue car and passes changes on to the current spawned
 * car. Awake sizes the arrays from the catalogue and loads the stored records; from then on
 * currrentCarIndex picks the record that the setters change through Writable(). Spawning runs from
 * CreateCar to InstantiateCar, which finds the template, makes the car and has InitCarValues cache
 * its components. Setters reach the car through those cached handles and skip that step when there
 * is none, so a record can change without a live car.
 */
#include "cars/CarDataManager.h"

#include <algorithm>
#include <optional>

#include "cars/CarLimits.h"
#include "foundation/GameConstant.h"
#include "foundation/JsonHelper.h"
#include "foundation/SaveDataManager.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleSettings.h"

namespace TeamplateGame {

using namespace platform;

namespace {

std::string TemplatePath(const std::string& name) { return "Cars/" + name; }

// In a room of the networking service, and connected: cars are made for the whole room.
bool InConnectedRoom() {
  // Without the service, a room or a connection the answer is false, and InstantiateCar makes a
  // local car.
  netview::NetworkService* network = FindService<netview::NetworkService>();
  return network != nullptr && network->Client().InRoom() && network->Client().IsConnected();
}

}  // namespace

// ---------------------------------------------------------------- creation, persistence

void CarDataManager::Awake() {
  // The order matters: the names fix carsLength, which sizes both arrays, and LoadData uses it to
  // find cars that have no stored record yet. Names set before waking are kept.
  SetInstance();
  if (CarsName.empty() && DefaultCarsElementList != nullptr) CarsName = DefaultCarsElementList->Names();
  carsLength = static_cast<int32_t>(CarsName.size());
  CarsTemplate.assign(carsLength, nullptr);
  carData.assign(carsLength, CarData(carsLength));
  LoadData();
}

void CarDataManager::LoadData() {
  std::optional<std::vector<CarData>> stored =
      SaveDataManager::TryLoad<std::vector<CarData>>(GameConstant::CarData);
  if (!stored) {
    CreateAllDefaultData();
    SaveData();
    return;
  }
  carData = std::move(*stored);
  // A catalogue that grew keeps every stored car: only the new ones get their defaults.
  const int32_t kept = static_cast<int32_t>(carData.size());
  // With 3 stored cars and 5 in the catalogue, i takes 3 and 4, so each push_back lands on its own
  // index. A store with more records than the catalogue skips the loop and keeps the extra ones.
  for (int32_t i = kept; i < carsLength; ++i) carData.push_back(DefaultRecord(i));
  if (kept < carsLength) {
    Log::Info("CarData: {} stored cars kept, defaults for cars {} to {}", kept, kept, carsLength - 1);
    SaveData();
  }
  if (DefaultCarsElementList == nullptr) return;
  const int32_t known =
      std::min<int32_t>(carsLength, static_cast<int32_t>(DefaultCarsElementList->DefaultCarsData.size()));
  // This comes after the save above, so clamped values stay in memory until the next SaveData.
  for (int32_t i = 0; i < known; ++i) ClampCarData(carData[i], DefaultCarsElementList->DefaultCarsData[i]);
}

bool CarDataManager::SaveData() const {
  return SaveDataManager::SaveDataArray(carData, GameConstant::CarData);
}

CarDataManager::CarData CarDataManager::DefaultRecord(int index) const {
  // A car without a catalogue entry still yields a record, so LoadData can append one for each
  // index and positions stay aligned with CarsName.
  if (DefaultCarsElementList == nullptr || index < 0 ||
      index >= static_cast<int>(DefaultCarsElementList->DefaultCarsData.size())) {
    Log::Error("CarDataManager: no default record for car {}", index);
    return CarData(carsLength);
  }
  return DefaultCarsElementList->DefaultCarsData[index].CarData;
}

void CarDataManager::CreateDefaultData(int index) {
  if (index >= 0 && index < static_cast<int>(carData.size())) carData[index] = DefaultRecord(index);
}

void CarDataManager::CreateAllDefaultData() {
  // Never shrinks, so records beyond the catalogue survive. CreateDefaultData ignores an index
  // outside carData, so the slots must exist before the loop.
  carData.resize(std::max<size_t>(carData.size(), carsLength));
  for (int32_t i = 0; i < carsLength; ++i) CreateDefaultData(i);
}

// ---------------------------------------------------------------- the current record

const CarDataManager::CarData& CarDataManager::Current() const {
  // Static because callers get a reference, and text getters pass on a reference into it, which
  // must outlive this call.
  static const CarData none;
  if (currrentCarIndex < 0 || currrentCarIndex >= static_cast<int32_t>(carData.size())) return none;
  return carData[currrentCarIndex];
}

// Null tells the setters to drop the change, and the log line records that. Use the pointer at
// once: resizing carData can invalidate it.
CarDataManager::CarData* CarDataManager::Writable() {
  if (currrentCarIndex < 0 || currrentCarIndex >= static_cast<int32_t>(carData.size())) {
    Log::Error("CarDataManager: no record for car {} ({} stored)", currrentCarIndex, carData.size());
    return nullptr;
  }
  return &carData[currrentCarIndex];
}

CarDataManager::CarData CarDataManager::CurrentCarData() const { return Current(); }

const DefaultCarElemnet* CarDataManager::CurrentDefaults() const {
  if (DefaultCarsElementList == nullptr || currrentCarIndex < 0 ||
      currrentCarIndex >= static_cast<int32_t>(DefaultCarsElementList->DefaultCarsData.size()))
    return nullptr;
  return &DefaultCarsElementList->DefaultCarsData[currrentCarIndex];
}

void CarDataManager::Text(std::string CarData::*field, std::string value, int place) {
  CarData* record = Writable();
  if (record == nullptr) return;
  // The move empties `value`, so the car is given the text from the record.
  record->*field = std::move(value);
  if (CustomizeCar* car = currentCustomizeCar.Get()) car->SetTextOnCar(record->*field, place);
}

void CarDataManager::StearingHelper(float v) {
  stearingHelper = v;
  CarData* record = Writable();
  if (record == nullptr) return;
  record->stearingHelper = v;
  record->SH = true;
  if (CustomizeCar* car = currentCustomizeCar.Get()) car->StearingHelper(v);
}

// ---------------------------------------------------------------- spawning

int CarDataManager::validateIndex(int index) const {
  // Wraps to the nearest end, not by remainder: with 5 cars, -1 and -3 both give 4, while 5 and 7
  // both give 0. In an empty catalogue the result is -1 or 0, and LoadCar refuses either.
  if (index < 0) return carsLength - 1;
  if (index >= carsLength) return 0;
  return index;
}

GameObject* CarDataManager::CreateCar(int index, const Transform& value) {
  if (GameObject* live = currentCar.Get()) DestroyImmediate(live);  // never two cars on one spot
  smokePreview_ = flamePreview_ = false;
  // Set before spawning, because a car made for a room carries the record at currrentCarIndex.
  currrentCarIndex = validateIndex(index);
  return InstantiateCar(currrentCarIndex, value);
}

bool CarDataManager::LoadCar(int index) {
  if (index < 0 || index >= carsLength) return false;
  if (CarsTemplate[index] == nullptr) CarsTemplate[index] = Resources::Find(TemplatePath(CarsName[index]));
  return CarsTemplate[index] != nullptr;
}

GameObject* CarDataManager::InstantiateCar(int index, const Transform& value) {
  // Stays false if the spawn fails; InitCarValues raises it once the new car's handles are cached.
  carValuesIsInitilized = false;
  if (!LoadCar(index)) {
    Log::Error("CarDataManager: car {} ({}) has no template \"{}\"; car 0 is spawned instead", index,
               index >= 0 && index < carsLength ? CarsName[index] : "outside the catalogue",
               index >= 0 && index < carsLength ? TemplatePath(CarsName[index]) : "");
    if (index == 0 || !LoadCar(0)) return nullptr;
    // The current index moves too, so InstantiationValue below sends car 0's record and later
    // setters change that one.
    index = currrentCarIndex = 0;
  }
  const std::string path = TemplatePath(CarsName[index]);
  GameObject* car = nullptr;
  if (InConnectedRoom())
    car = netview::NetworkInstantiate(path, value.Position(), value.Rotation(), 0,
                                      {net::Value(InstantiationValue())});
  else
    car = Instantiate(path, value.Position(), value.Rotation());
  if (car == nullptr) return nullptr;
  car->SetActive(true);
  currentCar = car;
  InitCarValues();
  return car;
}

std::string CarDataManager::InstantiationValue() const { return JsonHelper::ToJson(CurrentCarData()); }

void CarDataManager::InitCarValues() {
  GameObject* car = currentCar.Get();
  if (car == nullptr) return;
  currentCustomizeCar = car->GetComponent<CustomizeCar>();
  CurrentVehicleCar = car->GetComponent<VehicleController>();
  defaultCarData = car->GetComponent<DefaultSliderCarData>();
  currentCarReferencePoints = car->GetComponent<CarPointsReference>();
  carValuesIsInitilized = true;
}

void CarDataManager::SetActiveCar(int index, bool value) {
  if (GameObject* car = currentCar.Get(); car && index == currrentCarIndex) car->SetActive(value);
}

void CarDataManager::FixedRotationCarAndPostion() {
  if (GameObject* car = currentCar.Get())
    if (auto* body = car->GetComponent<Rigidbody>()) body->Constraints(kFixedRotationAndPosition);
}

// ---------------------------------------------------------------- lights, previews, presets

void CarDataManager::Indicators(IndicatorsOn mode) {
  if (VehicleController* c = CurrentVehicleCar.Get()) c->indicatorsOn = mode;
}

void CarDataManager::PreviewSmokeParticle(bool value) {
  smokePreview_ = value;
  if (VehicleController* c = CurrentVehicleCar.Get()) c->PreviewSmokeParticle(value);
}

void CarDataManager::PreviewFlame(bool value) {
  flamePreview_ = value;
  if (CustomizeCar* car = currentCustomizeCar.Get()) car->Flame(value);
}

bool CarDataManager::SelectBehavior(int index) {
  VehicleSettings& settings = Service<VehicleSettings>();
  // Must come first: a refusal has to leave the record untouched, and `index` is used on
  // behaviorTypes only after it was accepted.
  if (!settings.SelectBehavior(index)) return false;
  const VehicleBehavior& preset = settings.behaviorTypes[index];
  if (CarData* record = Writable()) {
    record->TCS = preset.TCS;
    record->ABS = preset.ABS;
    record->ESP = preset.ESP;
    record->SH = preset.steeringHelper;
  }
  // The preset is already selected here even if there was no record to update; the record's
  // switches still need a SaveData to reach the file.
  if (VehicleController* c = CurrentVehicleCar.Get()) c->AdoptBehavior();
  return true;
}

}  // namespace TeamplateGame
