// Every catalogue car spawns from its template as a drivable car that rests where it was drawn,
// carries its own materials, runs the spawn hooks before it wakes, and a car without a model is
// left out and replaced by car 0.
#include <gtest/gtest.h>

#include <set>

#include "CarWorld.h"
#include "cars/CarSpawnHooks.h"
#include "cars/CustomizeCar.h"
#include "cars/Rims.h"
#include "cars/TextCar.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/vehicle/VehicleExhaust.h"
#include "platform/vehicle/VehicleLamps.h"
#include "platform/vehicle/VehicleWheel.h"
#include "platform/vehicle/WheelSmoke.h"
#include "scenes/CarNodeNames.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;

using CarTemplatesTest = CarWorld;

// Where the model draws the wheel centres, in the car's frame.
std::array<glm::vec3, 4> ModelledWheelCentres(const std::string& car) {
  // Nodes are matched by name, in the order of CarNodes::kWheels, so index w must mean the same
  // wheel as in AllWheels(). A wheel whose name is not found keeps the centre (0, 0, 0).
  const auto model = ModelLoader::Get(CarModelPath(car));
  std::array<glm::vec3, 4> centres{};
  for (size_t w = 0; w < 4; ++w)
    for (const ModelNode& node : model->nodes)
      if (node.name == CarNodes::kWheels[w]) centres[w] = node.translation;
  return centres;
}

// Spawns the cars one after another, lets each settle under physics, and then compares the pose of
// its wheel colliders with the wheel nodes of its model. This ties suspension, mass and collider
// setup to the drawing: a change to one of them that shifts the rest height by more than 2 cm
// fails here.
TEST_F(CarTemplatesTest, EveryCarRestsOnItsWheelsWhereTheModelDrawsThem) {
  CarDataManager& garage = Garage();
  // The loop uses i both for the garage and for the catalogue, so the two must have the same
  // length.
  ASSERT_EQ(garage.CarsLength(), static_cast<int>(Catalogue().DefaultCarsData.size()));
  for (int i = 0; i < garage.CarsLength(); ++i) {
    const std::string name = garage.CarsName[i];
    SCOPED_TRACE(name);
    GameObject* car = garage.CreateCar(i, spawn_->transform());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->Name(), name);  // the file's root is the car's root
    EXPECT_TRUE(garage.CarValuesIsInitilized());
    ASSERT_TRUE(garage.CurrentVehicleCar);
    ASSERT_TRUE(garage.currentCustomizeCar);
    ASSERT_TRUE(garage.defaultCarData);
    ASSERT_TRUE(garage.currentCarReferencePoints);
    EXPECT_TRUE(garage.currentCarReferencePoints->GetOutTransform);
    // Entry 5 of the sliders is the upper limit of the track width, the same one that a too wide
    // track is clamped to when a record is applied.
    EXPECT_EQ(garage.defaultCarData->maxTrackWheelSlider, Catalogue().DefaultCarsData[i].sliders[5]);
    garage.FixedRotationCarAndPostion();
    Steps(150);  // 3 s: settled on the springs
    const auto modelled = ModelledWheelCentres(name);
    const std::vector<VehicleWheel*> wheels = garage.CurrentVehicleCar->AllWheels();
    ASSERT_EQ(wheels.size(), 4u);
    // The model's origin is its ground: a car resting where it was drawn stands on the floor.
    EXPECT_NEAR(car->transform().Position().y, 0.0f, 0.02f);
    for (size_t w = 0; w < 4; ++w) {
      // A wheel in the air hangs at the end of its travel, so its height would say nothing about
      // how the car rests.
      ASSERT_TRUE(wheels[w]->Collider()->IsGrounded()) << w;
      glm::vec3 centre;
      glm::quat turn;
      wheels[w]->Collider()->GetWorldPose(centre, turn);
      // The collider reports a world pose while the model's centres are in the car's frame.
      // Converting first keeps the car's own position and heading out of the comparison.
      const glm::vec3 local = car->transform().InverseTransformPoint(centre);
      EXPECT_NEAR(local.x, modelled[w].x, 0.02f) << w;
      EXPECT_NEAR(local.z, modelled[w].z, 0.02f) << w;
      EXPECT_NEAR(local.y, modelled[w].y, 0.02f) << w;
    }
  }
}

// Two cars from the same template must be alive together, so this uses InstantiateCar: CreateCar
// replaces the current car and would leave only one.
TEST_F(CarTemplatesTest, EachCarHasItsOwnHeadlightAndPaintMaterials) {
  CarDataManager& garage = Garage();
  GameObject* a = garage.InstantiateCar(0, spawn_->transform());
  GameObject* b = garage.InstantiateCar(0, spawn_->transform());
  ASSERT_TRUE(a && b);
  auto* ca = a->GetComponent<CustomizeCar>();
  auto* cb = b->GetComponent<CustomizeCar>();
  // Both cars are coloured before anything is read. If they shared a material, the later call on
  // cb would overwrite the colour of ca, and the checks on ca would fail.
  ca->SetLightsColor({1, 0, 0, 1});
  cb->SetLightsColor({0, 0, 1, 1});
  ca->SetFullBodyColor({0, 1, 0, 1});
  cb->SetFullBodyColor({1, 1, 0, 1});
  EXPECT_NE(ca->HeadLightsProjector->material, cb->HeadLightsProjector->material);
  EXPECT_EQ(ca->HeadLightsProjector->material->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(cb->HeadLightsProjector->material->color(), glm::vec4(0, 0, 1, 1));
  for (const auto* car : {ca, cb}) ASSERT_EQ(car->bodyParts.size(), 14u);  // 7 parts and their LOD1
  auto paint = [](const CustomizeCar* car, size_t part) {
    return car->bodyParts[part].partObjct->GetComponent<MeshRenderer>()->Materials()[0]->color();
  };
  for (size_t part = 0; part < 14; ++part) {
    EXPECT_EQ(paint(ca, part), glm::vec4(0, 1, 0, 1)) << part;
    EXPECT_EQ(paint(cb, part), glm::vec4(1, 1, 0, 1)) << part;
  }
}

// Counts what the template wires into CustomizeCar. The sizes matter because records pick textures
// and rims by index: a shorter list would leave some stored indices without a target. Changing the
// parts of a car template means changing these numbers too.
TEST_F(CarTemplatesTest, TheFullSetOfPartsIsFound) {
  CarDataManager& garage = Garage();
  GameObject* car = garage.CreateCar(0, spawn_->transform());
  const CustomizeCar& c = *garage.currentCustomizeCar;
  EXPECT_EQ(c.glassParts.size(), 2u);
  EXPECT_EQ(c.wheelSmokeScriptArr.size(), 4u);
  EXPECT_EQ(c.exhausts.size(), car->GetComponentsInChildren<VehicleExhaust>(true).size());
  // Without this line the comparison above would also pass with no exhaust on either side.
  EXPECT_GE(c.exhausts.size(), 1u);
  EXPECT_EQ(c.tierMeshRender.size(), 8u);
  EXPECT_EQ(c.texureData.Element.size(), 6u);
  // Starts at 1, so element 0 may be without a texture, while the other five must have one.
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(c.texureData.Element[i].texture) << i;
  EXPECT_EQ(c.tireTextures.size(), 9u);
  EXPECT_EQ(c.brakeTextures.size(), 10u);
  for (const auto& rims : c.rims) {
    ASSERT_TRUE(rims);
    EXPECT_EQ(rims->rimsObj.size(), 21u);
  }
  ASSERT_TRUE(c.textCar);
  for (const auto& text : c.textCar->textsCar) EXPECT_TRUE(text);
  for (const auto& caliper : c.breaksObj) EXPECT_TRUE(caliper);
  EXPECT_TRUE(c.HeadLightsProjector);
  EXPECT_FALSE(c.HeadLightsProjector->gameObject().ActiveSelf()) << "the beam starts off";
  const auto* lamps = car->GetComponent<VehicleLamps>();
  ASSERT_NE(lamps, nullptr);
  // A set, because several lamps may share a role: what counts is that each role listed below
  // occurs at least once.
  std::set<LampRole> roles;
  for (const auto& lamp : lamps->lamps) roles.insert(lamp.role);
  for (LampRole role : {LampRole::Head, LampRole::IndicatorLeft, LampRole::IndicatorRight, LampRole::Brake,
                        LampRole::Reverse})
    EXPECT_TRUE(roles.count(role)) << "a lamp of role " << int(role);
  EXPECT_EQ(lamps->lowBeams.size(), 2u);
  EXPECT_EQ(lamps->highBeams.size(), 2u);
}

// Registers a hook that notes the index, looks for signs of waking and adds a component, then
// switches cars three times. The first two switches must call the hook; the third comes after
// Unregister and must not.
TEST_F(CarTemplatesTest, SpawnHooksRunOnEveryCarBeforeItWakes) {
  // Added by the hook below. Its flag shows that a component attached at that moment still gets
  // its Awake along with the car.
  struct Marker : Component {
    TIDECROSS_CLONEABLE(Marker)
    bool awoke = false;
    void Awake() override { awoke = true; }
  };
  std::vector<int> seen;
  bool wokeBeforeHook = false;
  Service<CarSpawnHooks>().Register("test", [&](GameObject& car, int index) {
    seen.push_back(index);
    // A filled vehicleController is taken as the sign that CustomizeCar has already woken. The
    // flag is only ever raised, so one early wake on either car is enough to fail the test.
    wokeBeforeHook = wokeBeforeHook || car.GetComponent<CustomizeCar>()->vehicleController;
    car.AddComponent<Marker>();
  });
  CarDataManager& garage = Garage();
  // Held as a Ref because the next CreateCar destroys this car: the Ref then tests false, where a
  // raw pointer would dangle.
  Ref<GameObject> first = garage.CreateCar(2, spawn_->transform());
  // Index -1 wraps round to the last car, and the hook gets the wrapped index: with 5 cars it
  // would see 4, not -1.
  GameObject* second = garage.CreateCar(-1, spawn_->transform());
  EXPECT_EQ(seen, (std::vector<int>{2, garage.CarsLength() - 1}));
  EXPECT_FALSE(wokeBeforeHook);
  EXPECT_TRUE(second->GetComponent<Marker>()->awoke);
  EXPECT_FALSE(first) << "the switch leaves one car";
  // The hook captures locals of this test by reference, so it has to be gone before they are. The
  // car created next shows that it is no longer called, as seen stays at 2 entries.
  Service<CarSpawnHooks>().Unregister("test");
  garage.CreateCar(0, spawn_->transform());
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CarTemplatesTest, ACarWithoutAModelIsLeftOutAndSpawnsAsCarZero) {
  // A copy, because Catalogue() returns a const reference to the content the other tests use.
  DefaultCarsElements catalogue = Catalogue();
  catalogue.DefaultCarsData[1].name = "NoSuchCar";
  // Must exist before the templates are registered, since the first error it looks for is logged
  // there.
  LogCapture log;
  EXPECT_EQ(RegisterCarTemplates(catalogue), std::vector<std::string>{"NoSuchCar"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchCar"));
  EXPECT_FALSE(Resources::Has("Cars/NoSuchCar"));
  // The manager is built by hand here instead of through Garage(), because the test needs the list
  // of left out names that RegisterCarTemplates returns.
  GameObject* root = GameObject::Create("GameManagers");
  CarDataManager& garage = *root->AddComponent<CarDataManager>(catalogue);
  GameObject* car = garage.CreateCar(1, spawn_->transform());
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Name(), catalogue.DefaultCarsData[0].name);
  // The fallback also moves the current index from 1 to 0, so later reads and writes of the
  // current record belong to the car that is really there.
  EXPECT_EQ(garage.currrentCarIndex, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "has no template"));
}

}  // namespace
}  // namespace TeamplateGame::test
