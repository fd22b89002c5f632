// The engine and gearbox models on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/vehicle/VehicleEngine.h"
#include "platform/vehicle/VehicleGearbox.h"

namespace platform {
namespace {

// Steps the engine and gearbox models directly, without a vehicle around them, and compares them
// with values worked out in the tests. An engine update takes the time step, throttle, the revs
// imposed by the wheels (-1 when the engine runs free) and the nitrous input. A gearbox update
// takes the time step, revs, speed in km/h, throttle, brake and the maximum revs. The box is
// configured first, since its ratios follow from the top speed, maximum revs and wheel radius.
constexpr float kTwoPi = 6.28318530718f;

TEST(VehicleEngine, TorqueCurvePeaksAtSixtyPercentOfTheRevRange) {
  VehicleEngine engine;
  // The peak is measured from the minimum revs, not from zero: a range of 1000 to 7000 would put
  // it at 4600.
  const float peak = engine.minEngineRPM + 0.6f * (engine.maxEngineRPM - engine.minEngineRPM);
  EXPECT_FLOAT_EQ(engine.CurveAt(peak), 1.0f);
  EXPECT_LT(engine.CurveAt(peak - 1000.0f), 1.0f);
  EXPECT_LT(engine.CurveAt(peak + 1000.0f), 1.0f);
  EXPECT_FLOAT_EQ(engine.TorqueAt(peak, 0.5f), engine.engineTorque * 0.5f);
}

TEST(VehicleEngine, FreeRevsFollowThrottleWithItsInertia) {
  VehicleEngine engine;
  engine.revLimiter = false;
  engine.RPM(engine.minEngineRPM);
  // Each step closes step/inertia of the gap in a straight line. A step as long as the inertia
  // closes it fully, where an exponential approach would cover only 63 percent.
  engine.Update(engine.engineInertia, 0.5f, -1.0f, 0.0f);  // one time constant in one step
  const float target = engine.minEngineRPM + 0.5f * (engine.maxEngineRPM - engine.minEngineRPM);
  EXPECT_NEAR(engine.RPM(), target, 1.0f);
  VehicleEngine slow = engine;
  slow.engineInertia = 1.0f;
  slow.RPM(slow.minEngineRPM);
  slow.Update(0.1f, 0.5f, -1.0f, 0.0f);
  // A step of 0.1 against an inertia of 1 covers a tenth of the gap.
  EXPECT_NEAR(slow.RPM(), slow.minEngineRPM + 0.1f * (target - slow.minEngineRPM), 1.0f);
}

TEST(VehicleEngine, RevLimiterCutsTorqueAtTheTopAndHoldsTheRevsThere) {
  VehicleEngine engine;
  float peakRPM = 0.0f;
  bool cut = false;
  for (int i = 0; i < 200; ++i) {
    engine.Update(0.02f, 1.0f, -1.0f, 0.0f);
    peakRPM = std::max(peakRPM, engine.RPM());
    if (engine.RevLimiterActive()) {
      cut = true;
      EXPECT_EQ(engine.OutputTorque(), 0.0f);
    }
  }
  // Without this, the torque check in the loop could pass by never running.
  EXPECT_TRUE(cut);
  EXPECT_LE(peakRPM, engine.maxEngineRPM * 1.001f);
  EXPECT_GT(peakRPM, engine.maxEngineRPM * 0.98f);
}

TEST(VehicleEngine, NitrousAddsTorqueUntilTheBottleIsEmpty) {
  VehicleEngine engine;
  engine.useNOS = true;
  engine.nosCapacity = 0.5f;
  for (int i = 0; i < 50; ++i) engine.Update(0.02f, 1.0f, 3000.0f, 0.0f);  // revs settle at 3000
  // The baseline is taken after a second at steady revs, so the later difference comes from
  // nitrous and not from the engine still settling.
  const float plain = engine.OutputTorque();
  engine.Update(0.02f, 1.0f, 3000.0f, 1.0f);
  EXPECT_TRUE(engine.NOSActive());
  EXPECT_GT(engine.OutputTorque(), plain * 1.3f);
  for (int i = 0; i < 100; ++i) engine.Update(0.02f, 1.0f, 3000.0f, 1.0f);
  // The nitrous input is still full here, so it is the empty bottle that ends the boost.
  EXPECT_FALSE(engine.NOSActive());
  EXPECT_NEAR(engine.OutputTorque(), plain, plain * 0.05f);
}

TEST(VehicleGearbox, EachGearTopsOutWhereItsRatioPutsTheMaximumRpm) {
  VehicleGearbox box;
  box.totalGears = 5;
  const float radius = 0.34f, maxRPM = 6500.0f, maxSpeed = 180.0f;
  box.Configure(maxSpeed, maxRPM, radius);
  ASSERT_EQ(box.Gears(), 5);
  for (int g = 0; g < 5; ++g) {
    // Revs become radians a second, the ratio turns them into wheel speed, the radius into metres
    // a second, and 3.6 into km/h.
    const float kmh = maxRPM * kTwoPi / 60.0f / box.Ratio(g) * radius * 3.6f;  // oracle
    EXPECT_NEAR(box.TopSpeedKmh(g), kmh, 0.01f) << g;
    if (g > 0) {
      EXPECT_LT(box.Ratio(g), box.Ratio(g - 1));
    }
  }
  // The last gear reaches a tenth beyond the configured top speed: 180 x 1.1 = 198.
  EXPECT_NEAR(box.TopSpeedKmh(4), maxSpeed * 1.1f, 0.01f);
}

// Drives the automatic box with an engine locked to the wheels through a speed ramp.
TEST(VehicleGearbox, AutomaticShiftsUpAccelerating_DownDecelerating_IntoReverseWhenStopped) {
  VehicleGearbox box;
  box.Configure(200.0f, 7000.0f, 0.34f);
  std::vector<int> upSequence;
  float speed = 0.0f;
  for (int i = 0; i < 3000 && speed < 215.0f; ++i) {
    speed += 0.1f;
    // Revs are capped because speed keeps rising while a shift is under way, which would push the
    // old gear past its maximum.
    const float rpm = std::min(7000.0f, speed / box.TopSpeedKmh(box.CurrentGear()) * 7000.0f);
    box.Update(0.02f, rpm, speed, 1.0f, 0.0f, 7000.0f);
    // Only changes are recorded, so a box that hunted back and forth between gears would add extra
    // entries.
    if (upSequence.empty() || upSequence.back() != box.CurrentGear()) upSequence.push_back(box.CurrentGear());
  }
  EXPECT_EQ(upSequence, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  for (int i = 0; i < 3000 && speed > 0.0f; ++i) {
    speed = std::max(0.0f, speed - 0.1f);
    const float rpm = speed / box.TopSpeedKmh(box.CurrentGear()) * 7000.0f;
    box.Update(0.02f, rpm, speed, 0.0f, 1.0f, 7000.0f);
  }
  EXPECT_EQ(box.CurrentGear(), 0);
  // Holding the brake for a second at standstill asks for reverse, and its ratio carries a
  // negative sign.
  for (int i = 0; i < 50; ++i) box.Update(0.02f, 800.0f, 0.0f, 0.0f, 1.0f, 7000.0f);
  EXPECT_EQ(box.Direction(), -1);
  EXPECT_LT(box.EngagedRatio(), 0.0f);
  for (int i = 0; i < 50; ++i) box.Update(0.02f, 800.0f, 0.0f, 1.0f, 0.0f, 7000.0f);
  EXPECT_EQ(box.Direction(), 1);
}

TEST(VehicleGearbox, AShiftOpensTheClutchForTheShiftingDelay) {
  VehicleGearbox box;
  box.gearShiftingDelay = 0.3f;
  box.automaticGear = false;
  box.Configure(200.0f, 7000.0f, 0.34f);
  box.ShiftUp();
  int steps = 0;
  // The step limit keeps a shift that never ends from hanging the test.
  while (box.ChangingGear() && steps < 100) {
    EXPECT_EQ(box.EngagedRatio(), 0.0f);
    box.Update(0.02f, 3000.0f, 50.0f, 1.0f, 0.0f, 7000.0f);
    ++steps;
  }
  // The delay of 0.3 s in steps of 0.02 s makes 15.
  EXPECT_EQ(steps, 15);
  EXPECT_EQ(box.CurrentGear(), 1);
  EXPECT_EQ(box.EngagedRatio(), box.Ratio(1));
  box.Neutral(true);
  EXPECT_EQ(box.EngagedRatio(), 0.0f);
}

TEST(VehicleGearbox, ManualBoxStaysInGearAtAnyRpm) {
  VehicleGearbox box;
  box.automaticGear = false;
  box.Configure(200.0f, 7000.0f, 0.34f);
  // Two seconds at maximum revs, where an automatic box would have a reason to shift up.
  for (int i = 0; i < 100; ++i) box.Update(0.02f, 7000.0f, 60.0f, 1.0f, 0.0f, 7000.0f);
  EXPECT_EQ(box.CurrentGear(), 0);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(VehicleEngine, TheTurboSpoolsUpUnderLoadAndAddsItsGain) {
  VehicleEngine engine;
  engine.useTurbo = true;
  engine.Update(0.02f, 1.0f, 5000.0f, 0.0f);
  const float early = engine.OutputTorque();
  for (int i = 0; i < 250; ++i) engine.Update(0.02f, 1.0f, 5000.0f, 0.0f);
  EXPECT_GT(engine.TurboPressure(), 0.6f);
  EXPECT_GT(engine.OutputTorque(), early * 1.15f);
  // Boost multiplies the plain torque: a gain of 0.3 at pressure 1 would give 1.3 times. The
  // engine's actual revs are used, since they need not be exactly 5000.
  EXPECT_NEAR(engine.OutputTorque(),
              engine.TorqueAt(engine.RPM(), 1.0f) * (1.0f + engine.turboTorqueGain * engine.TurboPressure()),
              1.0f);
}

}  // namespace
}  // namespace platform
