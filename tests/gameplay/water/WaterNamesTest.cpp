// The water features' tags and layers are the content's.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/water/WaterNames.h"
#include "platform/core/Application.h"

namespace TeamplateGame {
namespace {

// Parses a JSON file from the application's content folder. A missing or malformed file makes
// parse throw, so the test fails there instead of comparing against empty data.
nlohmann::json Content(const std::string& file) {
  std::ifstream in(platform::Application::ContentPath() + "/" + file);
  return nlohmann::json::parse(in);
}

TEST(WaterNamesTest, TagsAndLayersAreThoseOfTheContent) {
  const nlohmann::json naming = Content("naming.json");
  EXPECT_EQ(naming.at("map").at("waterTag"), WaterNames::kWaterTag);
  EXPECT_EQ(naming.at("map").at("waterSurfaceLayer"), WaterNames::kWaterPlaneLayer);
  EXPECT_EQ(naming.at("car").at("colliderTag"), WaterNames::kColliderCarTag);
  EXPECT_EQ(naming.at("car").at("waterSensor"), WaterNames::kWaterSensor);
  EXPECT_EQ(naming.at("car").at("sinkProbe"), WaterNames::kSinkProbe);
  EXPECT_EQ(naming.at("car").at("wake"), WaterNames::kWaterWake);
  EXPECT_EQ(naming.at("character").at("sinkProbe"), WaterNames::kSinkProbe);
  // The content stores a numbered name as a pattern ending in a literal {i}, while the constant
  // holds just the part before it, so the marker is appended before comparing.
  EXPECT_EQ(naming.at("map").at("currents"), std::string(WaterNames::kCurrentPrefix) + "{i}");
  EXPECT_EQ(naming.at("map").at("pushZones"), std::string(WaterNames::kPushZonePrefix) + "{i}");
  // Checks that the layer name is a key of the layers table; the value stored under it is not
  // compared.
  EXPECT_TRUE(Content("layers.json").at("layers").contains(WaterNames::kWaterPlaneLayer));
}

}  // namespace
}  // namespace TeamplateGame
