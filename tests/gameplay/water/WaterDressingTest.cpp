// The builders' dressing: map nodes get their water components with the values of their
// extras, and a car gets its sensor, probe, wake and weight.
#include "WaterFixture.h"
#include "gameplay/water/ActiveWaterTrailParticle.h"
#include "gameplay/water/ApplyForce.h"
#include "gameplay/water/EffectCarInWater.h"
#include "gameplay/water/EffectWaterOnCar.h"
#include "gameplay/water/IncreaseWater.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/WaterDressing.h"
#include "platform/core/Object.h"
#include "platform/render/NodeExtras.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;

// Builds small node trees by name, runs the dressing over them and checks which components appear
// and which values they took from the extras. Nodes are found by their names, and a node gets a
// NodeExtras component only when vectors are passed in. The dressing calls return how many nodes
// they dressed, so a missed or extra match shows in the number.
GameObject* Node(const std::string& name, GameObject* parent,
                 std::map<std::string, std::vector<float>> vectors = {}) {
  GameObject* go = GameObject::Create(name);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  if (!vectors.empty()) {
    platform::NodeExtrasData data;
    data.vectors = std::move(vectors);
    go->AddComponent<platform::NodeExtras>(std::move(data));
  }
  return go;
}

TEST_F(WaterFixture, MapNodesTakeTheirPushesAndRisesFromTheirExtras) {
  GameObject* map = Node("Level2", nullptr);
  GameObject* layout = Node("Level_4", map);
  layout->SetActive(false);  // layouts wait inactive for their level
  GameObject* current = Node("Current_0_L4", layout, {{"force", {300.0f, 0.0f, -400.0f}}});
  // A force needs three numbers. This node still counts as a current, but its force stays zero.
  GameObject* broken = Node("Current_1_L4", layout, {{"force", {1.0f}}});
  GameObject* push = Node("PushZone_0_L4", layout, {{"force", {0.0f, 0.0f, -8000.0f}}});
  Node("Props", layout);
  GameObject* water = Node("Water", map, {{"valueIncrease", {0.1f, 0.2f, 0.3f}}});

  // The currents sit under an inactive layout, so the search has to reach inactive nodes too.
  EXPECT_EQ(WaterDressing::DressCurrents(*map), 2);
  EXPECT_EQ(WaterDressing::DressPushZones(*map), 1);
  EXPECT_EQ(current->GetComponent<EffectWaterOnCar>()->forceValue, glm::vec3(300.0f, 0.0f, -400.0f));
  EXPECT_EQ(broken->GetComponent<EffectWaterOnCar>()->forceValue, glm::vec3(0.0f))
      << "a bad extra pushes nothing";
  // The extra holds z = -8000, while the component keeps a positive strength and pushes along -z
  // itself.
  EXPECT_FLOAT_EQ(push->GetComponent<ApplyForce>()->kick_power, 8000.0f);

  auto* gauge = Node("WaterSlider", nullptr)->AddComponent<platform::ui::Slider>();
  // Level index 12 wraps in tens to entry 2, so the water rises by 0.3 a step.
  IncreaseWater* rise = WaterDressing::DressWater(*water, 12, gauge);
  EXPECT_EQ(rise->valueIncrease, (std::vector<float>{0.1f, 0.2f, 0.3f}));
  // The first frame only starts the component and the second makes the first rise, hence a height
  // of 0.3.
  world_.Step(2, 0.1f);
  EXPECT_EQ(rise->index, 2);
  EXPECT_NEAR(water->transform().Position().y, 0.3f, 1e-6f);
}

TEST_F(WaterFixture, ACarGetsItsWaterPartsWiredToItsOwnSensor) {
  GameObject* car = Car({0.0f, 0.0f, 0.0f});
  GameObject* model = Node("CarModel", car);
  GameObject* probe = Node("SinkProbe", model);
  GameObject* wake = Node("WaterWake", model);
  // The fixture's car comes with a sensor component. Removing it at once, not at the end of the
  // frame, leaves a bare "WaterSensor" node for the dressing to find.
  platform::DestroyImmediate(SensorOf(car));  // the dressing adds it
  // Three for the sensor, the probe and the wake; the weight handler on the car itself does not
  // add to the number.
  EXPECT_EQ(WaterDressing::DressCar(*car), 3);
  CheckEnterWater* sensor = SensorOf(car);
  ASSERT_NE(sensor, nullptr);
  EXPECT_NE(probe->GetComponent<SinkingCar>(), nullptr);
  EXPECT_EQ(wake->GetComponent<ActiveWaterTrailParticle>()->checkEnterWater.Get(), sensor);
  EXPECT_NE(wake->GetComponent<platform::ParticleSystem>(), nullptr);
  EXPECT_NE(car->GetComponent<EffectCarInWater>(), nullptr);

  GameObject* bare = Node("Bare", nullptr);
  GameObject* bareSensor = Node("WaterSensor", bare);
  // Only the sensor node is there, so missing probe and wake nodes are skipped.
  EXPECT_EQ(WaterDressing::DressCar(*bare), 1);
  auto* box = bareSensor->GetComponent<platform::BoxCollider>();
  ASSERT_NE(box, nullptr) << "a sensor node without a collider gets a trigger box";
  EXPECT_TRUE(box->IsTrigger());
}

}  // namespace
}  // namespace TeamplateGame::test
