// The garage's records: loading a table of stored files (kept, defaults for missing cars, extra
// records kept, damaged values clamped), the catalogue defaults, index wrapping, the record a room
// car carries, and presets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CarWorld.h"
#include "cars/CarLimits.h"
#include "foundation/JsonHelper.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleSettings.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;
using CarData = GameData::CarData;

// Returns fresh copies in catalogue order, so a test can change its records without touching the
// shared catalogue.
std::vector<CarData> Defaults() {
  std::vector<CarData> records;
  for (const DefaultCarElemnet& car : DefaultCarsElements::Content().DefaultCarsData)
    records.push_back(car.CarData);
  return records;
}

// A record painted and tuned away from its defaults.
CarData Customized(int index) {
  // The changed values have to stay within the car's limits. Loading would otherwise clamp them,
  // and the cases that expect records to be kept as stored would fail.
  CarData r = Defaults()[index];
  r.fullCarColor = {0.1f * index, 0.5f, 0.2f, 1.0f};
  r.roofText = "Car " + std::to_string(index);
  r.maxSpeed = 123 + index;
  r.sizeWheelF = 1.1f;
  return r;
}

struct StoredCase {
  const char* what;
  // Held as a function, so the catalogue is read when the test runs and not while the table of
  // cases is being built.
  std::function<std::vector<CarData>()> stored;
  size_t loaded;                    // records held after loading
  bool rewritten;                   // the file was written again at load
  std::vector<std::string> clamps;  // fields logged as brought into range
};

class CarRecordsTest : public CarWorld, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(CarRecordsTest, StoredRecordsAreKeptAndOnlyMissingCarsGetDefaults) {
  const StoredCase& c = GetParam();
  const std::vector<CarData> stored = c.stored();
  const std::string before = JsonHelper::SetJsonArray(stored);
  Write("CarData", before);
  // The file must be written and the capture running before the garage is first asked for, because
  // loading reads the file and logs the clamped fields.
  LogCapture log;
  CarDataManager& garage = Garage();
  // The loop below indexes the garage up to this count, so a wrong size ends the test here.
  ASSERT_EQ(garage.carData.size(), c.loaded);
  const std::vector<CarData> defaults = Defaults();
  for (size_t i = 0; i < c.loaded; ++i) {
    if (i >= stored.size()) {
      EXPECT_EQ(garage.carData[i], defaults[i]) << "car " << i << " gets its defaults";
    } else if (c.clamps.empty()) {
      EXPECT_EQ(garage.carData[i], stored[i]) << "car " << i << " is kept";
    }
  }
  // Compares the file's text with what was stored. The absurd values expect no change: clamping
  // corrects the records in memory and leaves the file alone, while adding missing cars does write
  // it.
  EXPECT_EQ(Read("CarData") != before, c.rewritten);
  if (c.rewritten) {
    EXPECT_EQ(Read("CarData"), JsonHelper::SetJsonArray(garage.carData));
  }
  for (const std::string& field : c.clamps) EXPECT_TRUE(log.Contains(LogLevel::Warning, field)) << field;
}

// Spreads the damage over cars 0 to 3 and leaves 4 and 5 at their defaults, so that a test can
// also see that an undamaged neighbour is left alone.
std::vector<CarData> Absurd() {
  std::vector<CarData> r = Defaults();
  r[0].mass = 0;
  r[0].maxSpeed = -40;
  r[1].sizeWheelF = 1e30f;
  r[1].rimType = 99;
  r[2].glassColor.r = 7.0f;
  r[3].DrivetrainMode = 9;
  return r;
}

// The three rows cover too few, too many and damaged records. Three stored records grow to the
// catalogue's six and the file is rewritten; six plus two extra stay eight with no rewrite; the
// damaged six keep their number and each log a warning naming the field, some with the old and new
// value.
INSTANTIATE_TEST_SUITE_P(
    Files, CarRecordsTest,
    ::testing::Values(StoredCase{"three customized cars, six in the catalogue",
                                 [] {
                                   return std::vector<CarData>{Customized(0), Customized(1), Customized(2)};
                                 },
                                 6,
                                 true,
                                 {}},
                      StoredCase{"eight records, two beyond the catalogue",
                                 [] {
                                   std::vector<CarData> r = Defaults();
                                   r[4] = Customized(4);
                                   r.push_back(Customized(0));
                                   r.push_back(Customized(1));
                                   return r;
                                 },
                                 8,
                                 false,
                                 {}},
                      StoredCase{"absurd values",
                                 Absurd,
                                 6,
                                 false,
                                 {"mass 0 -> 1", "maxSpeed -40 -> 0", "sizeWheelF", "rimType 99 -> 20",
                                  "glassColor 7 -> 1", "DrivetrainMode 9 -> 3"}}));

TEST_F(CarWorld, ClampedRecordsKeepTheirSaneFieldsAndFallBackToTheirDefaults) {
  Write("CarData", JsonHelper::SetJsonArray(Absurd()));
  CarDataManager& garage = Garage();
  EXPECT_EQ(garage.carData[0].mass, CarLimits::kMinMass);
  EXPECT_EQ(garage.carData[0].maxSpeed, 0);
  // The second slider number is the upper limit for this car's front wheel size, so 1e30 ends
  // there and not at a limit common to all cars.
  EXPECT_EQ(garage.carData[1].sizeWheelF, Catalogue().DefaultCarsData[1].sliders[1]);
  EXPECT_EQ(garage.carData[1].rimType, CarLimits::kRimStyles - 1);
  EXPECT_EQ(garage.carData[2].glassColor.r, 1.0f);
  // Clamping works per channel: red comes down from 7 to 1 and green keeps its stored value.
  EXPECT_EQ(garage.carData[2].glassColor.g, Absurd()[2].glassColor.g);
  EXPECT_EQ(garage.carData[3].DrivetrainMode, 3);
  EXPECT_EQ(garage.carData[4], Defaults()[4]);
}

TEST_F(CarWorld, AMissingFileGivesTheDefaultsWrittenAtOnceAndADamagedOneIsKeptAside) {
  CarDataManager& garage = Garage();
  EXPECT_EQ(garage.carData, Defaults());
  EXPECT_EQ(Read("CarData"), JsonHelper::SetJsonArray(Defaults()));
  // This is valid JSON with text where a number belongs, so the fault shows only when the record
  // is read. The whole file must be set aside unchanged and the defaults used.
  Write("CarData", "{\"array\":[{\"mass\":\"heavy\"}]}");
  garage.LoadData();
  EXPECT_EQ(garage.carData, Defaults());
  EXPECT_EQ(Read("CarData.corrupt"), "{\"array\":[{\"mass\":\"heavy\"}]}");
}

TEST_F(CarWorld, ACarsDefaultIsTheSharedDefaultsOverlaidByItsOwn) {
  const auto& cars = Catalogue().DefaultCarsData;
  ASSERT_EQ(cars.size(), 6u);
  for (size_t i = 0; i < cars.size(); ++i) {
    const CarData& r = cars[i].CarData;
    SCOPED_TRACE(cars[i].name);
    EXPECT_EQ(r.index, int(i));
    EXPECT_EQ(r.name, cars[i].name);
    EXPECT_EQ(r.trackWidthF, cars[i].wheels.track);
    EXPECT_EQ(r.trackWidthB, cars[i].wheels.track);
    for (const Color& part : {r.bodyCarColor, r.trunkarColor, r.roofCarColor, r.hoodCarColor,
                              r.frontBumberCarColor, r.backBumberCarColor, r.doorsColor})
      EXPECT_EQ(part, r.fullCarColor);
    EXPECT_EQ(r.maxBreaK, 2500);  // shared
    EXPECT_TRUE(r.autoGear);
    // ClampCarData changes the record it is given and returns what it had to change, so it works
    // on a copy. An empty result means the default needed no correction.
    CarData copy = r;
    EXPECT_TRUE(ClampCarData(copy, cars[i]).empty()) << "a default is within its own limits";
  }
  EXPECT_EQ(cars[2].CarData.frontSuSpentionDistance, 0.28f);  // the Pickup's own
  EXPECT_EQ(cars[0].CarData.frontSuSpentionDistance, 0.2f);   // the shared value
}

TEST_F(CarWorld, ACatalogueTextWithAFaultIsRefusedWithItsReason) {
  // Each text is complete up to its one fault, so that parsing gets as far as the check in
  // question. The last one has all 14 slider numbers, which leaves the text given for mass as the
  // thing to refuse. The reason only has to appear somewhere in the error.
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"[]", "not a JSON object"},
      {"{\"recordDefaults\":{},\"cars\":[]}", "no cars"},
      {"{\"recordDefaults\":{},\"cars\":[{\"name\":\"A\",\"wheels\":{\"track\":1,\"front\":-1,\"rear\":1,"
       "\"radius\":0.3,"
       "\"width\":0.2},\"sliders\":[1,2]}]}",
       "'sliders' needs 14 numbers"},
      {"{\"recordDefaults\":{\"mass\":\"x\",\"fullCarColor\":[1,0,0,1]},\"cars\":[{\"name\":\"A\",\"wheels\":"
       "{\"track\":1,\"front\":-1,\"rear\":1,"
       "\"radius\":0.3,\"width\":0.2},\"sliders\":[0,1,0,1,0,1,0,1,0,1,0,1,0,1]}]}",
       "mass"},
  };
  for (const auto& c : cases) {
    auto parsed = DefaultCarsElements::Parse(c.text);
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_NE(parsed.Error().find(c.reason), std::string::npos) << c.text << ": " << parsed.Error();
  }
}

TEST_F(CarWorld, CreateCarWrapsTheIndexAroundTheCatalogue) {
  CarDataManager& garage = Garage();
  const int n = garage.CarsLength();
  // An index past the end goes to the first car instead of wrapping by remainder: with six cars, 9
  // gives 0 and not 3. A negative index goes to the last car.
  const struct { int asked, made; } cases[] = {{-1, n - 1}, {n, 0}, {n + 3, 0}, {2, 2}, {0, 0}};
  for (const auto& c : cases) {
    GameObject* car = garage.CreateCar(c.asked, spawn_->transform());
    ASSERT_NE(car, nullptr) << c.asked;
    EXPECT_EQ(garage.currrentCarIndex, c.made) << c.asked;
    EXPECT_EQ(car->Name(), garage.CarsName[c.made]) << c.asked;
    EXPECT_EQ(garage.validateIndex(c.asked), c.made) << c.asked;
  }
}

TEST_F(CarWorld, PartColoursAreStoredOnlyAndNoSetterSaves) {
  CarDataManager& garage = Garage();
  garage.CreateCar(0, spawn_->transform());
  const std::string saved = Read("CarData");
  // Reads the colour from the material on the spawned car each time it is called, so it shows what
  // is drawn and not what the record holds.
  auto body = [&] {
    return garage.currentCustomizeCar->bodyParts[2]
        .partObjct->GetComponent<MeshRenderer>()
        ->Materials()[0]
        ->color();
  };
  const glm::vec4 before = body();
  // The part's colour reaches the record but not the material, whereas the full colour set below
  // reaches the material at once.
  garage.HoodCarColor({0.0f, 1.0f, 0.0f, 1.0f});
  EXPECT_EQ(garage.CurrentCarData().hoodCarColor, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(body(), before);
  garage.FullCarColor({0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_EQ(body(), glm::vec4(0, 0, 1, 1));
  // Both setters have run by now and the file still has its old text; SaveData is what writes the
  // records.
  EXPECT_EQ(Read("CarData"), saved);
  EXPECT_TRUE(garage.SaveData());
  EXPECT_EQ(Read("CarData"), JsonHelper::SetJsonArray(garage.carData));
}

TEST_F(CarWorld, ARoomCarCarriesTheCurrentRecordAsOneObjectInFieldOrder) {
  CarDataManager& garage = Garage();
  garage.currrentCarIndex = 3;
  garage.RoofText("سيارة");
  const nlohmann::json value = nlohmann::json::parse(garage.InstantiationValue());
  ASSERT_TRUE(value.is_object());
  std::vector<std::string> keys, expected;
  // Keys of the parsed object are compared with the names that Fields visits, so a field that is
  // missing or extra in the text fails the test. The probe record only supplies the names.
  for (auto it = value.begin(); it != value.end(); ++it) keys.push_back(it.key());
  CarData probe;
  CarData::Fields(probe, [&](std::string_view key, auto&) { expected.emplace_back(key); });
  // nlohmann sorts keys; the text itself holds them in field order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);
  const std::string text = garage.InstantiationValue();
  EXPECT_LT(text.find("\"RoomName\""), text.find("\"fullCarColor\""));
  EXPECT_LT(text.find("\"autoGear\""), text.find("\"clutchThreshold\""));
  // Reading the text back must give the current record again, including the Arabic roof text set
  // above.
  EXPECT_EQ(JsonHelper::FromJson<CarData>(text), garage.CurrentCarData());
}

TEST_F(CarWorld, APresetThatExistsWritesItsAidsAndAnUnknownOneChangesNothing) {
  CarDataManager& garage = Garage();
  garage.CreateCar(1, spawn_->transform());
  VehicleSettings& settings = Service<VehicleSettings>();
  const CarData before = garage.CurrentCarData();
  // The size is one past the last preset, so this and -1 test both ends of the valid range.
  EXPECT_FALSE(garage.SelectBehavior(int(settings.behaviorTypes.size())));
  EXPECT_FALSE(garage.SelectBehavior(-1));
  EXPECT_EQ(garage.CurrentCarData(), before);
  ASSERT_TRUE(garage.SelectBehavior(1));  // drift: no TCS, ESP or helper
  // A copy, taken so that these checks see the record as the preset left it.
  const CarData drift = garage.CurrentCarData();
  EXPECT_FALSE(drift.TCS);
  EXPECT_FALSE(drift.ESP);
  EXPECT_FALSE(drift.SH);
  EXPECT_TRUE(drift.ABS);
  // The preset must reach the spawned car as well as its record.
  EXPECT_FALSE(garage.CurrentVehicleCar->ESP);
  // A car spawned later takes the preset first and its record after: all three agree.
  garage.ESP(true);
  // The order shows in the result: the preset switches ESP off and the record, changed just above,
  // switches it on again. Applied the other way round, the car would end up without ESP.
  garage.CreateCar(1, spawn_->transform());
  Steps(3);
  EXPECT_TRUE(garage.CurrentVehicleCar->ESP);
  EXPECT_FALSE(garage.CurrentVehicleCar->TCS);
  EXPECT_TRUE(garage.CurrentVehicleCar->counterSteering) << "the preset's handling stays";
}

}  // namespace
}  // namespace TeamplateGame::test
