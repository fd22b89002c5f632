// The car builder's node names are content/naming.json's, and a content car model dressed on a
// physics car hands its wheels to the car's wheel poses and drops its own colliders.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ModelLoader.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"
#include "scenes/CarBuilder.h"
#include "scenes/CarNodeNames.h"

namespace TeamplateGame {
namespace {

using namespace platform;

// Reads the table afresh on each call and hands back only its "car" object. A file that is missing
// or malformed makes parse throw, and an absent key makes at throw, so a broken table ends the
// test instead of yielding empty names to compare.
nlohmann::json CarNaming() {
  std::ifstream in(Application::ContentPath() + "/naming.json");
  return nlohmann::json::parse(in).at("car");
}

// Turns the fixed array into a vector of strings, so that EXPECT_EQ compares text and not
// pointers. Vector equality also covers length and order: a swapped pair of names fails just as a
// missing one does.
template <size_t N>
std::vector<std::string> Names(const std::array<const char*, N>& names) {
  return {names.begin(), names.end()};
}

TEST(CarNodeNamesTest, MatchTheNamingTable) {
  const nlohmann::json car = CarNaming();
  EXPECT_EQ(Names(CarNodes::kWheelSuffixes), car.at("wheelSuffixes").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kWheels), car.at("wheels").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kWheelColliders), car.at("wheelColliders").get<std::vector<std::string>>());
  // The std::string on the right makes this a comparison of characters, not of addresses, whatever
  // kind of string the constant is.
  EXPECT_EQ(CarNodes::kMirroredWheel, car.at("mirroredWheel").get<std::string>());
  EXPECT_EQ(CarNodes::kColliderRoot, car.at("colliderRoot").get<std::string>());
  EXPECT_EQ(CarNodes::kWaterSensor, car.at("waterSensor").get<std::string>());
  EXPECT_EQ(Names(CarNodes::kPaintParts), car.at("paintParts").get<std::vector<std::string>>());
  EXPECT_EQ(CarNodes::kPaintSlot, car.at("paintSlot").get<int>());
  EXPECT_EQ(Names(CarNodes::kGlass), car.at("glass").get<std::vector<std::string>>());
  EXPECT_EQ(CarNodes::kProjector, car.at("projector").get<std::string>());
  EXPECT_EQ(Names(CarNodes::kLowBeams), car.at("lowBeams").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kHighBeams), car.at("highBeams").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kTires), car.at("tires").get<std::vector<std::string>>());
  EXPECT_EQ(CarNodes::kTireShapeKey, car.at("tireShapeKey").get<std::string>());
  EXPECT_EQ(Names(CarNodes::kRimHolders), car.at("rimHolders").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kBrakeDiscs), car.at("brakeDiscs").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kCalipers), car.at("calipers").get<std::vector<std::string>>());
  EXPECT_EQ(CarNodes::kTextRoot, car.at("textRoot").get<std::string>());
  EXPECT_EQ(Names(CarNodes::kTextPlaces), car.at("textPlaces").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kSmoke), car.at("smoke").get<std::vector<std::string>>());
  EXPECT_EQ(Names(CarNodes::kExhausts), car.at("exhausts").get<std::vector<std::string>>());
  EXPECT_EQ(CarNodes::kGetOut, car.at("getOut").get<std::string>());
  // The lamp roles and the LOD suffix sit at the top level of the table, outside the "car" object
  // that CarNaming returns, so the whole file is read here.
  nlohmann::json naming;
  std::ifstream(Application::ContentPath() + "/naming.json") >> naming;
  EXPECT_EQ(Names(CarNodes::kLampRoles), naming.at("lampRoles").get<std::vector<std::string>>());
  EXPECT_EQ(CarNodes::kLodSuffix, naming.at("lodSuffix").get<std::string>());
}

// Holds an engine for the length of one test. Neither test steps it, so the checks see a car just
// as building and dressing left it, before a frame has run.
class CarBuilderTest : public ::testing::Test {
 protected:
  static EngineConfig Config() {
    EngineConfig config;
    config.clock = std::make_shared<ManualClock>();
    return config;
  }
  Engine engine_{Config()};
};

// The cars of earlier turns stay in the same engine, so each lookup starts from this turn's own
// body or wheels and not from a search by name across the scene.
TEST_F(CarBuilderTest, EveryCarModelHandsItsWheelsToTheWheelPoses) {
  for (const char* model : {"Coupe", "Hatchback", "OffRoader", "Pickup", "Saloon", "Van"}) {
    SCOPED_TRACE(model);
    const auto data = ModelLoader::Get(Application::ContentPath() + "/models/Cars/" + model + ".glb");
    ASSERT_TRUE(data);
    const VehicleTuning tuning;
    GameObject* car = VehicleBuilder::Create(tuning, {0.0f, 1.0f, 0.0f});
    GameObject* body = CarBuilder::DressWithModel(*car, tuning, *data);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform().Parent(), &car->transform());
    // Searching from the body covers what came with the model and leaves aside the physics car's
    // own VehicleWheel objects, which the controller must still have below.
    for (const char* node : CarNodes::kWheelColliders)
      EXPECT_EQ(body->transform().FindDeep(node), nullptr) << node;
    EXPECT_EQ(body->transform().FindDeep(CarNodes::kColliderRoot), nullptr);
    const auto* c = car->GetComponent<VehicleController>();
    // The order has to be that of CarNodes::kWheels, because index i pairs a wheel here with a
    // node name there.
    const VehicleWheel* wheels[] = {c->FrontLeftWheelCollider.Get(), c->FrontRightWheelCollider.Get(),
                                    c->RearLeftWheelCollider.Get(), c->RearRightWheelCollider.Get()};
    for (size_t i = 0; i < 4; ++i) {
      ASSERT_NE(wheels[i], nullptr);
      const Transform* pose = &wheels[i]->wheelModel.Get()->transform();
      const Transform* mesh = pose->Find(CarNodes::kWheels[i]);
      ASSERT_NE(mesh, nullptr) << CarNodes::kWheels[i] << " is posed by its wheel";
      // With no offset left, the mesh's origin is the pose's own, so a spinning or steering wheel
      // turns about its origin and does not swing around it.
      EXPECT_EQ(mesh->LocalPosition(), glm::vec3(0.0f));
      // Rules out only a scale that is zero on all axes. A mirrored wheel passes: (-1, 1, 1) has a
      // length of about 1.73.
      EXPECT_GT(glm::length(mesh->LocalScale()), 0.0f);
    }
  }
}

// The child count is taken before and after because a null result alone would not show a body that
// was attached and then given up on.
TEST_F(CarBuilderTest, AModelWithoutItsWheelsAddsNothing) {
  ModelData empty;
  GameObject* car = VehicleBuilder::Create(VehicleTuning{}, {0.0f, 1.0f, 0.0f});
  const int children = car->transform().ChildCount();
  EXPECT_EQ(CarBuilder::DressWithModel(*car, VehicleTuning{}, empty), nullptr);
  EXPECT_EQ(car->transform().ChildCount(), children);
}

}  // namespace
}  // namespace TeamplateGame
