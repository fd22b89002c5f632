// Build codes against the stored garage: a code replaces its car's customization (identity
// kept, wheel geometry held to that car's limits) and saves; a refused code or a failed save
// leaves records and file as they were.
#include <gtest/gtest.h>

#include "CarWorld.h"
#include "cars/BuildCode.h"
#include "cars/BuildCodeStore.h"
#include "foundation/JsonHelper.h"
#include "platform/storage/StorageFaults.h"

namespace TeamplateGame::test {
namespace {

using CarData = GameData::CarData;
using BuildCodeStoreTest = CarWorld;

TEST_F(BuildCodeStoreTest, ACodeReplacesItsCarsCustomizationKeepsItsIdentityAndSaves) {
  CarDataManager& garage = Garage();
  CarData build = garage.carData[4];
  build.fullCarColor = {0.3f, 0.1f, 0.8f, 1.0f};
  build.name = "Other";
  build.index = 0;
  build.sizeWheelF = 9.0f;  // past the Coupe's largest wheel
  const platform::Result<int32_t> applied = BuildCodeStore::Import(garage, BuildCode::Encode("Coupe", build));
  ASSERT_TRUE(applied) << applied.Error();
  EXPECT_EQ(*applied, 4);
  const CarData& stored = garage.carData[4];
  EXPECT_EQ(stored.fullCarColor, build.fullCarColor);
  EXPECT_EQ(stored.name, "Coupe");
  EXPECT_EQ(stored.index, 4);
  EXPECT_EQ(stored.sizeWheelF, Catalogue().DefaultCarsData[4].sliders[1]) << "held to the car's slider limit";
  EXPECT_EQ(Read("CarData"), JsonHelper::SetJsonArray(garage.carData));
  EXPECT_EQ(*BuildCodeStore::Export(garage, 4), BuildCode::Encode("Coupe", stored));
}

TEST_F(BuildCodeStoreTest, ARefusedCodeOrAFailedSaveChangesNothing) {
  CarDataManager& garage = Garage();
  const std::vector<CarData> records = garage.carData;
  const std::string saved = Read("CarData");
  EXPECT_FALSE(BuildCodeStore::Import(garage, "AAAA"));
  CarData build = garage.carData[1];
  build.mass = 1234;
  {
    platform::ScopedStorageFaults full({.failWriteAt = 1});
    const platform::Result<int32_t> applied =
        BuildCodeStore::Import(garage, BuildCode::Encode("Saloon", build));
    ASSERT_FALSE(applied);
    EXPECT_EQ(applied.Error(), "the garage could not be saved; nothing was changed");
  }
  EXPECT_EQ(garage.carData, records);
  EXPECT_EQ(Read("CarData"), saved);
  EXPECT_FALSE(BuildCodeStore::Export(garage, -1));
  EXPECT_FALSE(BuildCodeStore::Export(garage, garage.CarsLength()));
}

}  // namespace
}  // namespace TeamplateGame::test
