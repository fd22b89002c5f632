/*
 * Looks up a stored record to turn it into a code and, in the other direction, merges a decoded
 * code into the matching record, clamps it to that car's limits and saves the garage.
 */
#include "cars/BuildCodeStore.h"

#include <fmt/format.h>

#include "cars/BuildCode.h"
#include "cars/CarDataManager.h"
#include "cars/CarLimits.h"
#include "platform/base/Log.h"

namespace TeamplateGame {

platform::Result<std::string> BuildCodeStore::Export(const CarDataManager& cars, int index) {
  // Names and records share one index but can differ in number, so the shorter list bounds both
  // lookups: 5 names and 3 records allow 0 to 2.
  const int count = std::min<int>(cars.CarsLength(), static_cast<int>(cars.carData.size()));
  if (index < 0 || index >= count)
    return platform::Fail(fmt::format("there is no car {} (the garage has cars 0 to {})", index, count - 1));
  return BuildCode::Encode(cars.CarsName[index], cars.carData[index]);
}

platform::Result<int32_t> BuildCodeStore::Import(CarDataManager& cars, std::string_view code) {
  platform::Result<BuildCode::Build> build = BuildCode::Decode(code, cars.CarsName);
  if (!build) return build.AsFailure();
  const int32_t index = build->carIndex;
  if (index >= static_cast<int32_t>(cars.carData.size()) ||
      index >= static_cast<int32_t>(cars.DefaultCarsElementList->DefaultCarsData.size()))
    return platform::Fail(fmt::format("the garage holds no record for {}", build->carName));
  GameData::CarData record = BuildCode::ApplyTo(build->record, cars.carData[index]);
  ClampCarData(record, cars.DefaultCarsElementList->DefaultCarsData[index]);
  // SaveData writes carData itself, so the new record must be in place first; this copy undoes it
  // when the save fails.
  const GameData::CarData before = cars.carData[index];
  cars.carData[index] = record;
  if (!cars.SaveData()) {
    cars.carData[index] = before;
    return platform::Fail("the garage could not be saved; nothing was changed");
  }
  platform::Log::Info("Build code applied to {}", build->carName);
  return index;
}

}  // namespace TeamplateGame
