// The vehicle controller on flat ground: ride height, acceleration and gears, drivetrains,
// brakes and the driving aids.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WaterVolume.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleWheel.h"
#include "samples/VehicleTestbed.h"
#include "support/PhysicsFixture.h"

namespace platform {
namespace {

// Helpers for tests that put cars on a flat ground, drive them and read their state. A test lays
// its ground first, then calls Spawn, sets inputs on the returned controller and advances time
// with Steps or Drive.
class VehicleTest : public PhysicsFixture {
 protected:
  VehicleController* Spawn(const VehicleTuning& tuning = {}, glm::vec3 at = {0.0f, 1.0f, 1900.0f}) {
    // Each call overwrites car_, so it names only the newest car. Earlier cars stay in the
    // simulation, and tests with several keep the returned controllers.
    car_ = VehicleBuilder::Create(tuning, at);
    return car_->GetComponent<VehicleController>();
  }
  // Runs for `seconds`, calling `each` before every step.
  void Drive(
      float seconds, const std::function<void()>& each = [] {}) {
    // Rounding keeps a quotient that lands just under a whole number from losing a step.
    const int n = int(std::lround(seconds / kStep));
    for (int i = 0; i < n; ++i) {
      // The callback sees the result of the previous step, and inputs it sets act on the coming
      // one.
      each();
      Steps(1);
    }
  }
  // Index 0 is front left, 1 front right, 2 rear left and 3 rear right.
  WheelCollider* Wheel(VehicleController* c, int i) const { return c->AllWheels()[i]->Collider(); }
  // Full throttle until `kmh`, then lets go of the gas.
  void RunUpTo(VehicleController* c, float kmh) {
    c->gasInput = 1.0f;
    // The cap of 1500 steps, 30 s, turns a car that cannot reach the speed into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 1500 && c->Speed() < kmh; ++i) Steps(1);
    c->gasInput = 0.0f;
    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_GE(c->Speed(), kmh);
  }
  GameObject* car_ = nullptr;
};

TEST_F(VehicleTest, AtRestTheCarSitsOnTheSagItsSpringsAndMassPredict) {
  Ground();
  VehicleTuning base;
  struct Case {
    const char* what;
    VehicleTuning tuning;
  } cases[] = {{"default", base},
               {"bigger wheels", base},
               {"longer travel", base},
               {"stiffer", base},
               {"heavier", base}};
  // Each case changes one value against the default, so a miss points at the quantity that caused
  // it.
  cases[1].tuning.wheelRadius = 0.40f;
  cases[2].tuning.suspensionDistance = 0.35f;
  cases[3].tuning.spring.spring = 60000.0f;
  cases[4].tuning.mass = 1900.0f;
  float x = 0.0f;
  std::vector<VehicleController*> cars;
  // x grows before it is used, so the cars stand at x = 10 to 50, far enough apart not to touch.
  for (const Case& c : cases) cars.push_back(Spawn(c.tuning, {x += 10.0f, 1.0f, 1900.0f}));
  // Five seconds for the drop from 1 m to stop bouncing; the 3 mm tolerance needs still springs.
  Steps(250);
  for (size_t i = 0; i < cars.size(); ++i) {
    const VehicleTuning& tuning = cases[i].tuning;
    // Each spring carries a quarter of the weight: for the 1900 kg car that is 1900 * 9.81 / 4,
    // about 4660 N.
    const float sag = StaticCompression(tuning.spring, tuning.suspensionDistance, tuning.mass * 9.81f / 4.0f);
    for (int w = 0; w < 4; ++w)
      EXPECT_NEAR(Wheel(cars[i], w)->Compression(), sag, 0.003f) << cases[i].what << w;
    EXPECT_NEAR(cars[i]->transform().Position().y, VehicleBuilder::RestHeight(tuning), 0.005f)
        << cases[i].what;
  }
  // Ride height follows the wheel radius and the travel one for one.
  EXPECT_NEAR(cars[1]->transform().Position().y - cars[0]->transform().Position().y, 0.06f, 0.005f);
  // The case sets a travel of 0.35, so a gain of 0.10 rests on a default of 0.25. Changing that
  // default in the tuning means changing this number too.
  EXPECT_NEAR(cars[2]->transform().Position().y - cars[0]->transform().Position().y, 0.10f, 0.005f);
}

TEST_F(VehicleTest, FullThrottleShiftsUpThroughEveryGearAndHoldsTheTopSpeed) {
  Ground();
  VehicleController* c = Spawn();
  Steps(50);
  // The list starts with the gear at rest and grows only on a change. An exact match with 0 to 5
  // therefore also rules out skipped gears and shifts back down.
  std::vector<int> gears{c->CurrentGear()};
  float best = 0.0f, at100 = -1.0f, t = 0.0f;
  c->gasInput = 1.0f;
  Drive(70.0f, [&] {
    t += kStep;
    if (c->CurrentGear() != gears.back()) gears.push_back(c->CurrentGear());
    best = std::max(best, c->Speed());
    // The -1 marks that 100 km/h has not been reached, so only the first crossing is stored; a car
    // that never gets there fails the lower bound below.
    if (at100 < 0.0f && c->Speed() >= 100.0f) at100 = t;
  });
  EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_GT(at100, 4.0f);
  EXPECT_LT(at100, 12.0f);
  EXPECT_LE(best, c->maxspeed + 1.0f);
  EXPECT_GT(c->Speed(), c->maxspeed - 5.0f);
  EXPECT_LE(c->EngineRPM(), c->maxEngineRPM * 1.001f);
}

TEST_F(VehicleTest, WheelsOverRevvingTheEngineInFirstGearStillReadWithinItsLimit) {
  Ground();
  VehicleController* c = Spawn();
  // With the automatic box on, the car could shift up and relieve the engine before the limit is
  // tested.
  c->automaticGear = false;
  Steps(50);
  c->GearShiftTo(0);
  // Rolling at 90 km/h in first gear: the wheels drag the engine far past its limit.
  c->Rigid()->Velocity(c->transform().Forward() * 25.0f);
  float highest = 0.0f, highestSound = 0.0f;
  Drive(1.0f, [&] {
    // Peaks are kept over the whole second, because a single reading above the limit must fail.
    highest = std::max(highest, c->EngineRPM());
    highestSound = std::max(highestSound, c->SoundState().rpm);
  });
  // The raw engine model may exceed the limit; it is the controller's reading and the sound feed
  // that are held to it.
  EXPECT_GT(c->Engine().RPM(), c->maxEngineRPM) << "the engine model itself over-revs";
  EXPECT_LE(highest, c->maxEngineRPM);
  EXPECT_LE(highestSound, c->maxEngineRPM);
  EXPECT_GT(highest, c->maxEngineRPM * 0.99f) << "pinned at the limit, not dropped";
}

TEST_F(VehicleTest, EachDrivetrainPutsTorqueOnlyOnItsWheels) {
  Ground();
  struct Case {
    WheelType type;
    bool front, rear;
  } cases[] = {{WheelType::FWD, true, false},
               {WheelType::RWD, false, true},
               {WheelType::AWD, true, true},
               {WheelType::BIASED, true, true}};
  float x = 0.0f;
  std::vector<VehicleController*> cars;
  for (const Case& c : cases) {
    VehicleTuning tuning;
    tuning.drive = c.type;
    cars.push_back(Spawn(tuning, {x += 10.0f, 1.0f, 1900.0f}));
    cars.back()->biasedWheelTorque = 70.0f;
    // Traction control could cut the torque of a spinning wheel and upset the exact comparisons
    // between wheels below.
    cars.back()->TCS = false;
  }
  Steps(50);
  for (VehicleController* c : cars) c->gasInput = 0.6f;
  Drive(1.0f);
  for (size_t i = 0; i < cars.size(); ++i) {
    VehicleController* c = cars[i];
    const float fl = Wheel(c, 0)->motorTorque, fr = Wheel(c, 1)->motorTorque;
    const float rl = Wheel(c, 2)->motorTorque, rr = Wheel(c, 3)->motorTorque;
    // An undriven axle must read exactly zero, so this compares being driven at all, not the
    // amount.
    EXPECT_EQ(fl != 0.0f, cases[i].front) << int(cases[i].type);
    EXPECT_EQ(rl != 0.0f, cases[i].rear) << int(cases[i].type);
    EXPECT_FLOAT_EQ(fl, fr);
    EXPECT_FLOAT_EQ(rl, rr);
    EXPECT_GT(c->ForwardSpeed(), 5.0f) << int(cases[i].type);
    if (cases[i].type == WheelType::AWD) {
      EXPECT_FLOAT_EQ(fl, rl);
    }
    if (cases[i].type == WheelType::BIASED) {
      // A bias of 70 sends 70 parts to the rear and 30 to the front, a ratio of about 2.33.
      EXPECT_NEAR(rl / fl, 70.0f / 30.0f, 1e-3f);
    }
  }
}

// Stops from 100 km/h on full brake; returns the distance and whether the wheels ever locked.
struct Stop {
  float distance = 0.0f;
  // Set if any wheel stood still on some step while the car was above 10 km/h.
  bool locked = false;
  // Set if the controller reported ABS at work on any step of the stop.
  bool absActed = false;
};

TEST_F(VehicleTest, WithAbsTheWheelsKeepRollingAndTheCarStopsShorterThanOnLockedWheels) {
  Ground();
  const auto stopFrom100 = [&](bool abs, float x) {
    VehicleController* c = Spawn({}, {x, 1.0f, 1900.0f});
    c->ABS = abs;
    RunUpTo(c, 100.0f);
    Stop stop;
    const glm::vec3 start = c->transform().Position();
    c->gasInput = 0.0f;
    c->brakeInput = 1.0f;
    // The loop ends just short of standstill, because a brake held there selects reverse. 600
    // steps, 12 s, is the upper limit.
    for (int i = 0; i < 600 && c->Speed() > 0.5f; ++i) {
      // Near standstill a wheel may read zero without having locked, so slow steps are not
      // counted.
      if (c->Speed() > 10.0f)
        for (int w = 0; w < 4; ++w) stop.locked |= Wheel(c, w)->AngularVelocity() == 0.0f;
      stop.absActed |= c->ABSAct();
      Steps(1);
    }
    EXPECT_LE(c->Speed(), 0.5f);
    stop.distance = glm::length(c->transform().Position() - start);
    // The first car is removed before the second run, which leaves each stop alone in the
    // simulation.
    DestroyImmediate(car_);
    return stop;
  };
  const Stop withAbs = stopFrom100(true, 0.0f);
  const Stop locked = stopFrom100(false, 20.0f);
  EXPECT_TRUE(withAbs.absActed);
  EXPECT_FALSE(withAbs.locked);
  EXPECT_TRUE(locked.locked);
  EXPECT_LT(withAbs.distance, locked.distance * 0.8f);
  EXPECT_GT(withAbs.distance, 30.0f);  // about 1 g from 27.8 m/s is 39 m
  // The window of 30 to 55 m corresponds to an average of roughly 1.3 g down to 0.7 g.
  EXPECT_LT(withAbs.distance, 55.0f);
}

TEST_F(VehicleTest, TractionControlLimitsWheelSpinOnLaunch) {
  Ground();
  const auto launch = [&](bool tcs, float x, bool& acted) {
    VehicleTuning tuning;
    tuning.maxEngineTorque = 500.0f;  // plenty to spin the rear tyres
    VehicleController* c = Spawn(tuning, {x, 1.0f, 1900.0f});
    c->TCS = tcs;
    Steps(50);
    c->gasInput = 1.0f;
    float worst = 0.0f;
    acted = false;
    Drive(2.0f, [&] {
      WheelHit hit;
      // The slip is read only when the wheel touches the ground; otherwise the hit holds nothing
      // to use. The rear left wheel stands for the driven pair.
      if (Wheel(c, 2)->GetGroundHit(hit)) worst = std::max(worst, hit.forwardSlip);
      acted |= c->TCSAct();
    });
    // The speed is read before the car is destroyed, as the controller goes with it.
    const float speed = c->Speed();
    DestroyImmediate(car_);
    return std::make_pair(worst, speed);
  };
  bool actedOn = false, actedOff = false;
  const auto [slipOn, speedOn] = launch(true, 0.0f, actedOn);
  const auto [slipOff, speedOff] = launch(false, 10.0f, actedOff);
  EXPECT_TRUE(actedOn);
  EXPECT_FALSE(actedOff);
  // Without the aid the wheels must really spin, or the comparison on the next line would prove
  // little.
  EXPECT_GT(slipOff, 1.0f);
  EXPECT_LT(slipOn, slipOff * 0.6f);
  // Cutting the power altogether would also stop wheel spin, so the car must still get away.
  EXPECT_GT(speedOn, 20.0f);
}

TEST_F(VehicleTest, StabilityControlReducesYawOvershootInALaneChange) {
  Ground();
  const auto laneChange = [&](bool esp, float x, bool& acted) {
    VehicleTuning tuning;
    VehicleController* c = Spawn(tuning, {x, 1.0f, 1900.0f});
    c->ESP = esp;
    // Both helpers also act on the car's handling; with them off, ESP is the only difference
    // between the two runs.
    c->steeringHelper = false;
    c->tractionHelper = false;
    for (int w = 2; w < 4; ++w) Wheel(c, w)->sidewaysFriction.stiffness = 0.75f;  // a tail-happy car
    RunUpTo(c, 100.0f);
    acted = false;
    float t = 0.0f, peakAfter = 0.0f;
    Drive(5.0f, [&] {
      t += kStep;
      // Steers one way for 0.6 s, the other way for 0.6 s, then straight, with the car coasting
      // since RunUpTo let go of the gas.
      c->steerInput = t < 0.6f ? 0.6f : (t < 1.2f ? -0.6f : 0.0f);
      acted |= c->ESPAct();
      // How much the car still rotates once the wheel is straight again.
      if (t > 1.4f) peakAfter = std::max(peakAfter, std::fabs(c->Rigid()->AngularVelocity().y));
    });
    DestroyImmediate(car_);
    return peakAfter;
  };
  bool actedOn = false, actedOff = false;
  const float withEsp = laneChange(true, 0.0f, actedOn);
  const float without = laneChange(false, 40.0f, actedOff);
  EXPECT_TRUE(actedOn);
  EXPECT_FALSE(actedOff);
  EXPECT_LT(withEsp, without * 0.8f);
}

TEST_F(VehicleTest, SmokePreviewHoldsTheCarAndSpinsTheDrivenWheels) {
  Ground();
  VehicleController* c = Spawn();
  Steps(50);
  const glm::vec3 where = c->transform().Position();
  // Control is taken away first, so the test can see the preview grant it and then put the earlier
  // value back.
  c->canControl = false;
  c->PreviewSmokeParticle(true);
  EXPECT_TRUE(c->Rigid()->IsKinematic());
  EXPECT_TRUE(c->canControl);
  Drive(2.0f);
  // The body is kinematic during the preview, so spinning wheels must not push it at all.
  EXPECT_NEAR(glm::length(c->transform().Position() - where), 0.0f, 1e-4f);
  EXPECT_GT(c->AllWheels()[2]->SlipAmount(), 0.9f);  // rear-wheel drive: rears spin
  EXPECT_EQ(c->AllWheels()[0]->SlipAmount(), 0.0f);  // fronts stand still
  c->PreviewSmokeParticle(false);
  EXPECT_FALSE(c->Rigid()->IsKinematic());
  EXPECT_FALSE(c->canControl);
}

TEST_F(VehicleTest, IndicatorsBlinkBrakeAndReverseLightsFollowThePedals) {
  Ground();
  VehicleController* c = Spawn();
  Steps(50);
  c->indicatorsOn = IndicatorsOn::Left;
  int lit = 0, flips = 0;
  bool last = c->IndicatorLightOn();
  Drive(4.0f, [&] {
    // Adds one for each lit step: 4 s is 200 steps, and half of them lit gives the expected 100.
    lit += c->IndicatorLightOn();
    // Five periods of 0.8 s hold ten changes; asking for eight allows for where the blink starts.
    // The previous state must be updated after this line, or no change would be counted.
    flips += c->IndicatorLightOn() != last;
    last = c->IndicatorLightOn();
  });
  EXPECT_GE(flips, 8);  // 0.8 s period for 4 s
  EXPECT_NEAR(lit, 100, 10);
  RunUpTo(c, 30.0f);
  c->brakeInput = 1.0f;
  Steps(2);
  EXPECT_TRUE(c->BrakeLightsOn());
  EXPECT_FALSE(c->ReverseLightsOn());
  Drive(3.0f);  // stops, then the brake held at a standstill selects reverse
  EXPECT_TRUE(c->ReverseLightsOn());
  // In reverse the brake pedal acts as the throttle, so 0.8 here drives the car backwards.
  c->brakeInput = 0.8f;
  Drive(1.5f);
  EXPECT_LT(c->ForwardSpeed(), -3.0f);
  EXPECT_EQ(c->SoundState().gear, -1);
}

TEST_F(VehicleTest, ACarLeftAloneFallsAsleepAndAnyInputWakesIt) {
  Ground();
  VehicleController* c = Spawn();
  // Four seconds without input: time to settle and then to fall asleep.
  Steps(200);
  EXPECT_TRUE(c->IsSleeping());
  c->steerInput = 0.5f;
  Steps(1);
  EXPECT_FALSE(c->IsSleeping());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A flooded stretch of road: 1.5 m of water over the ground from z = 1850 to 1800.
class VehicleWaterTest : public VehicleTest {
 protected:
  // The water is centred on z = 1825 and 50 long, which gives the 1850 and 1800 edges used below.
  // Cars start at z = 1900 and drive towards -z into it.
  void SetUp() override {
    Ground();
    GameObject* go = GameObject::Create("Flood");
    go->transform().Position({0.0f, 1.5f, 1825.0f});
    go->AddComponent<WaterVolume>()->size = {40.0f, 1.5f, 50.0f};
  }
  // Drives in at 40 km/h and lets the car roll to a stop in the water.
  VehicleController* DriveIn(float extraMass) {
    VehicleController* c = Spawn({}, {0.0f, 1.0f, 1900.0f});
    // The mass is raised on the finished body, so the springs stay those of the default car and
    // sink further under the load.
    c->Rigid()->Mass(c->Rigid()->Mass() + extraMass);
    RunUpTo(c, 40.0f);
    // RunUpTo has already released the gas, so the car coasts to the edge. The helper returns on
    // the first step at or past z = 1850, with at most 10 s allowed.
    for (int i = 0; i < 500 && c->transform().Position().z > 1850.0f; ++i) Steps(1);
    return c;
  }
};

TEST_F(VehicleWaterTest, ACarInDeepWaterSlowsSettlesOnTheBottomAndDrivesOut) {
  VehicleController* c = DriveIn(0.0f);
  const float entry = c->Speed();
  EXPECT_GT(entry, 25.0f);
  Drive(1.0f);
  // One second in, the speed must have fallen by more than 40 percent.
  EXPECT_LT(c->Speed(), entry * 0.6f);  // water drag, far beyond what air does
  Drive(6.0f);
  EXPECT_LT(c->Speed(), 1.0f);
  EXPECT_GT(c->transform().Position().z, 1800.0f);  // stopped in the water
  for (VehicleWheel* w : c->AllWheels()) EXPECT_TRUE(w->Collider()->IsGrounded());
  c->gasInput = 1.0f;
  float outAt = -1.0f, t = 0.0f;
  Drive(30.0f, [&] {
    t += kStep;
    // Counts as out only 5 m beyond the far edge, and stores the first such moment; -1 means not
    // yet.
    if (outAt < 0.0f && c->transform().Position().z < 1795.0f) outAt = t;
  });
  EXPECT_GT(outAt, 0.0f) << "never left the water";
  EXPECT_GT(c->Speed(), 60.0f);  // and on dry land it drives on
}

TEST_F(VehicleWaterTest, ACarMadeHeavierBy1000StaysOnTheBottom) {
  VehicleController* c = DriveIn(1000.0f);
  VehicleTuning heavy;
  // This tuning builds no car. It carries the same extra 1000 as DriveIn, so that RestHeight
  // predicts the dry height of the loaded car.
  heavy.mass += 1000.0f;
  float highest = 0.0f;
  int airborne = 0;
  Drive(8.0f, [&] {
    highest = std::max(highest, c->transform().Position().y);
    // Counts wheels off the ground over all steps: 400 steps with four wheels give 1600 readings,
    // and not one may be airborne.
    for (VehicleWheel* w : c->AllWheels()) airborne += !w->Collider()->IsGrounded();
  });
  EXPECT_EQ(airborne, 0);
  // Buoyancy lightens the load a little, so it rides a bit above its dry sag, never afloat.
  EXPECT_LT(highest, VehicleBuilder::RestHeight(heavy) + 0.06f);
  EXPECT_LT(c->Speed(), 1.0f);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(VehicleTest, FrozenWithMask122TheCarStillSettlesOnItsSpringsButCannotMoveOrTurn) {
  Ground();
  VehicleController* c = Spawn({}, {3.0f, 1.2f, 1900.0f});
  // The checks below spell out what the mask holds: x, z and rotation stay put while y is free, so
  // the car still drops from 1.2 onto its springs.
  c->Rigid()->Constraints(122);
  c->gasInput = 1.0f;  // a garage car with a foot on the gas still goes nowhere
  c->steerInput = 1.0f;
  Drive(5.0f);
  const Transform& t = c->transform();
  EXPECT_NEAR(t.Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(t.Position().z, 1900.0f, 1e-3f);
  // The car is spawned without a turn, so the angle of its rotation is the total it has turned
  // about any axis.
  EXPECT_NEAR(glm::angle(t.Rotation()), 0.0f, 1e-3f);
  EXPECT_NEAR(t.Position().y, VehicleBuilder::RestHeight(VehicleTuning{}), 0.02f);
}

TEST_F(VehicleTest, ARemoteCopyKeepsTheGearItIsGivenInsteadOfShifting) {
  Ground();
  VehicleController* c = Spawn();
  c->externalController = true;
  Steps(20);
  // The arguments are the gear and the direction, 1 for forwards and -1 for reverse as in the
  // second call.
  c->SetGear(3, 1);
  c->gasInput = 1.0f;
  // Two seconds of full throttle would tempt an automatic box to shift; here gear 3 must hold
  // without even a shift in progress.
  Drive(2.0f);
  EXPECT_EQ(c->CurrentGear(), 3);
  EXPECT_FALSE(c->ChangingGear());
  c->SetGear(0, -1);
  EXPECT_EQ(c->Direction(), -1);
  // No step has run since SetGear, so the reverse lights follow the direction straight away.
  EXPECT_TRUE(c->ReverseLightsOn());
}

TEST_F(VehicleTest, ARemoteCopyThatThisPlayerCannotControlStillSteersAndBrakesOnWhatItIsSent) {
  Ground();
  const auto steerAndBrake = [&](bool external, float x) {
    VehicleController* c = Spawn({}, {x, 1.2f, 1900.0f});
    // Both runs take control away from the player; externalController is the only thing that
    // differs, so it alone decides whether the inputs count.
    c->canControl = false;
    c->externalController = external;
    Steps(20);
    c->steerInput = 1.0f;
    c->brakeInput = 1.0f;
    Steps(30);
    // The values are copied out before the car is destroyed, since the controller cannot be read
    // afterwards.
    const std::pair<float, bool> seen{c->FrontLeftWheelCollider.Get()->Collider()->steerAngle,
                                      c->BrakeLightsOn()};
    DestroyImmediate(car_);
    return seen;
  };
  const auto local = steerAndBrake(false, 0.0f);
  EXPECT_EQ(local.first, 0.0f);  // a car taken from its own player ignores its controls
  EXPECT_FALSE(local.second);
  const auto remote = steerAndBrake(true, 40.0f);
  EXPECT_GT(remote.first, 5.0f);
  EXPECT_TRUE(remote.second);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(VehicleTest, AntiRollBarsReduceBodyRollInASteadyTurn) {
  Ground();
  const auto rollInTurn = [&](float antiRoll, float x) {
    VehicleController* c = Spawn({}, {x, 1.0f, 1900.0f});
    // Front and rear get the same bar stiffness, so the comparison is between no bars and bars on
    // both axles.
    c->antiRollFrontHorizontal = c->antiRollRearHorizontal = antiRoll;
    // The steering helper and ESP could change the turn itself, so both runs go without them.
    c->steeringHelper = false;
    c->ESP = false;
    RunUpTo(c, 60.0f);
    c->gasInput = 0.3f;
    float roll = 0.0f;
    Drive(3.0f, [&] {
      c->steerInput = 0.5f;
      // The height of the car's right axis is the sine of its roll. The clamp keeps a value
      // rounded just past 1 from making asin return NaN.
      roll = std::max(roll, std::fabs(std::asin(glm::clamp(c->transform().Right().y, -1.0f, 1.0f))));
    });
    DestroyImmediate(car_);
    return roll;
  };
  const float soft = rollInTurn(0.0f, 0.0f);
  const float stiff = rollInTurn(15000.0f, 40.0f);
  // Without bars the car must lean by more than a degree, or the ratio below would compare noise.
  EXPECT_GT(soft, glm::radians(1.0f));
  EXPECT_LT(stiff, soft * 0.7f);
}

TEST_F(VehicleTest, SteeringLockNarrowsWithSpeedAndControlCanBeTakenAway) {
  Ground();
  VehicleController* c = Spawn();
  Steps(20);
  c->steerInput = 1.0f;
  Steps(1);
  EXPECT_NEAR(Wheel(c, 0)->steerAngle, c->steerAngle, 0.5f);  // at a standstill: full lock
  EXPECT_EQ(Wheel(c, 2)->steerAngle, 0.0f);                   // the rear wheels never steer
  // Straight wheels for the run-up; at full lock the car would circle instead of reaching 130
  // km/h.
  c->steerInput = 0.0f;
  RunUpTo(c, 130.0f);
  c->steerInput = 1.0f;
  // These aids can add their own steering, which would hide the plain speed-dependent lock.
  c->tractionHelper = false;
  c->counterSteering = false;
  Steps(1);
  EXPECT_NEAR(Wheel(c, 0)->steerAngle, c->highspeedsteerAngle, 0.5f);  // beyond the high-speed mark
  c->canControl = false;
  c->gasInput = 1.0f;
  // One step without control must centre the wheels and drop the drive, even though both inputs
  // are still held.
  Steps(1);
  EXPECT_EQ(Wheel(c, 0)->steerAngle, 0.0f);
  EXPECT_LE(Wheel(c, 2)->motorTorque, 0.0f);  // no drive, only the engine's drag
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(VehicleTest, WheelModelsSitOnTheSuspensionRollWithTheWheelAndLeanWithCamber) {
  Ground();
  VehicleController* c = Spawn();
  VehicleWheel* fl = c->AllWheels()[0];
  VehicleWheel* fr = c->AllWheels()[1];
  fl->camber = 5.0f;
  fr->camber = 5.0f;
  Steps(100);
  const Transform& model = fl->wheelModel->transform();
  // The ground is at y = 0, so a wheel resting on it has its centre one radius up.
  EXPECT_NEAR(model.Position().y, fl->Collider()->ScaledRadius(), 0.01f);  // the tyre touches the ground
  const float tiltL = model.Right().y, tiltR = fr->wheelModel->transform().Right().y;
  // Five degrees of camber tilts the wheel's axle by sin 5, about 0.087; the same figure leaves
  // the 0.05 limits on the top's lean some margin.
  EXPECT_NEAR(std::fabs(tiltL), std::sin(glm::radians(5.0f)), 1e-3f);
  EXPECT_NEAR(tiltL, -tiltR, 1e-3f);  // mirrored
  EXPECT_LT(model.Up().x, -0.05f);    // positive camber: the left wheel's top leans out (-x)
  EXPECT_GT(fr->wheelModel->transform().Up().x, 0.05f);
  // A copy is needed, because model is a live reference that changes as the wheel turns.
  const glm::quat before = model.Rotation();
  c->gasInput = 1.0f;
  Drive(0.5f);
  EXPECT_GT(glm::angle(glm::inverse(before) * model.Rotation()), 0.1f);  // it rolls
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(VehicleTest, AJumpOffTheTestBedRampLandsBackOnFourWheels) {
  using samples::VehicleTestbed;
  VehicleTestbed::Build();
  // Starts 60 m short of the ramp, on its centre line, with the car facing -z towards it.
  VehicleController* c = Spawn({}, {VehicleTestbed::kRampAt.x, 1.0f, VehicleTestbed::kRampAt.z + 60.0f});
  Steps(50);
  c->gasInput = 1.0f;
  bool airborne = false;
  float highest = 0.0f;
  Drive(11.0f, [&] {
    // Once 4 m past the ramp's position the gas is eased to 0.3 for the rest of the run.
    if (c->transform().Position().z < VehicleTestbed::kRampAt.z - 4.0f) c->gasInput = 0.3f;
    bool anyDown = false;
    for (VehicleWheel* w : c->AllWheels()) anyDown |= w->Collider()->IsGrounded();
    // All four wheels must be off the ground on the same step; one wheel lifting is not a jump.
    airborne |= !anyDown;
    highest = std::max(highest, c->transform().Position().y);
  });
  EXPECT_TRUE(airborne);
  EXPECT_GT(highest, 1.8f);  // off the 1.5 m lip
  // An upward axis above 0.95 means less than about 18 degrees of tilt, so the car is neither on
  // its side nor on its roof.
  EXPECT_GT(c->transform().Up().y, 0.95f);
  for (VehicleWheel* w : c->AllWheels()) EXPECT_TRUE(w->Collider()->IsGrounded());
  EXPECT_TRUE(std::isfinite(c->Speed()));
  EXPECT_GT(c->Speed(), 20.0f);
}

}  // namespace
}  // namespace platform
