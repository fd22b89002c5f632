// The water mass of a car: heavier while in, its own mass back on the way out, and only for
// the local player's own car.
#include "LevelFixture.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/controls/ControlSpeedCar.h"
#include "gameplay/water/CheckEnterWater.h"

namespace TeamplateGame::test {
namespace {

// Ownership as online play gives it: one named object is someone else's.
class OthersOwn : public PlayerOwnership {
 public:
  explicit OthersOwn(std::string name) : name_(std::move(name)) {}
  bool IsMine(const platform::GameObject& object) const override { return object.Name() != name_; }

 private:
  std::string name_;
};

class ControlSpeedCarTest : public LevelFixture {
 protected:
  struct Car {
    platform::GameObject* root;
    CheckEnterWater* sensor;
    platform::Rigidbody* body;
  };
  Car MakeCar(std::string name, float x, float mass) {
    platform::GameObject* car = platform::VehicleBuilder::Create({}, {x, 1.0f, 0.0f});
    car->Name(std::move(name));
    car->GetComponent<platform::Rigidbody>()->Mass(mass);
    auto* sensor = Child(*car, "WaterSensor")->AddComponent<CheckEnterWater>();
    car->AddComponent<ControlSpeedCar>();
    return {car, sensor, car->GetComponent<platform::Rigidbody>()};
  }
  // The sensor's state changes and the game-wide event goes out, as a water trigger does it.
  static void Enter(Car& car) {
    car.sensor->isEnteredWater = true;
    CheckEnterWater::EnterWater.Invoke();
  }
  static void Exit(Car& car) {
    car.sensor->isEnteredWater = false;
    CheckEnterWater::ExitWater.Invoke();
  }
};

TEST_F(ControlSpeedCarTest, InWaterTheCarWeighs2000AndLeavingGivesBackItsOwnMass) {
  Ground();
  Car wet = MakeCar("Wet", 0.0f, 1320.0f);
  Car dry = MakeCar("Dry", 10.0f, 1610.0f);
  Steps();
  Enter(wet);
  EXPECT_EQ(wet.body->Mass(), 2000.0f);
  EXPECT_EQ(dry.body->Mass(), 1610.0f) << "the other car's sensor is dry";
  CheckEnterWater::EnterWater.Invoke();  // a second entry notice while still in
  Exit(wet);
  EXPECT_EQ(wet.body->Mass(), 1320.0f) << "the mass found at entry, not 1500";
  CheckEnterWater::ExitWater.Invoke();
  EXPECT_EQ(wet.body->Mass(), 1320.0f);
}

TEST_F(ControlSpeedCarTest, AnotherPlayersCarAndADisabledComponentIgnoreTheEvents) {
  Ground();
  world_.engine().Provide<PlayerOwnership>(std::make_unique<OthersOwn>("Remote"));
  Car remote = MakeCar("Remote", 0.0f, 1400.0f);
  Car off = MakeCar("Off", 10.0f, 1400.0f);
  off.root->GetComponent<ControlSpeedCar>()->Enabled(false);
  Steps();
  Enter(remote);
  Enter(off);
  EXPECT_EQ(remote.body->Mass(), 1400.0f);
  EXPECT_EQ(off.body->Mass(), 1400.0f);
}

}  // namespace
}  // namespace TeamplateGame::test
