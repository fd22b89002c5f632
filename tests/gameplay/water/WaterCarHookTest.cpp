// Every template car comes out of the spawn hook with its water and rope parts.
#include "cars/CarWorld.h"
#include "gameplay/rope/DrawRope.h"
#include "gameplay/water/ActiveWaterTrailParticle.h"
#include "gameplay/water/CheckEnterWater.h"
#include "gameplay/water/EffectCarInWater.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/WaterCarHook.h"
#include "platform/physics/Collider.h"

namespace TeamplateGame::test {
namespace {

using platform::GameObject;

// Spawns each car of the default catalogue through the garage and checks that the spawn hook left
// the water and rope parts on it, wired to that same car. The hook has to be registered before the
// first spawn, because the test adds no parts itself.
class WaterCarHookTest : public CarWorld {};

TEST_F(WaterCarHookTest, EveryCatalogueCarGetsItsSensorProbeWakeWeightAndAnchor) {
  RegisterWaterCarHook();
  CarDataManager& garage = Garage();
  for (int index = 0; index < int(Catalogue().DefaultCarsData.size()); ++index) {
    GameObject* car = garage.InstantiateCar(index, spawn_->transform());
    // Names the car in a failure message. A failed ASSERT leaves the test, so the cars after it go
    // unchecked.
    SCOPED_TRACE(car->Name());
    auto* sensor = car->GetComponentInChildren<CheckEnterWater>(true);
    ASSERT_NE(sensor, nullptr);
    const auto* trigger = sensor->gameObject().GetComponent<platform::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->IsTrigger());
    EXPECT_EQ(sensor->gameObject().Name(), "WaterSensor");
    auto* probe = car->GetComponentInChildren<SinkingCar>(true);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->gameObject().Name(), "SinkProbe");
    auto* wake = car->GetComponentInChildren<ActiveWaterTrailParticle>(true);
    ASSERT_NE(wake, nullptr);
    // The wake must listen to the sensor of its own car, not to one from a car spawned earlier in
    // the loop.
    EXPECT_EQ(wake->checkEnterWater.Get(), sensor);
    EXPECT_NE(car->GetComponent<EffectCarInWater>(), nullptr);
    auto* anchor = car->GetComponentInChildren<DrawRope>(true);
    ASSERT_NE(anchor, nullptr);
    // Each spawn must move the garage's current rope to the newest car.
    EXPECT_EQ(garage.currentDrawRope.Get(), anchor) << "the player's anchor";
  }
}

}  // namespace
}  // namespace TeamplateGame::test
