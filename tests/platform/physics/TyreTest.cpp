// The tyre's friction curve and the wheel spin solver, apart from any world.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/JointSpring.h"
#include "platform/physics/TyreSolver.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace platform {
namespace {

struct CurveCase {
  float slip;
  float expected;
};

TEST(WheelFrictionCurve, PassesThroughItsKeyPointsAndIsOdd) {
  // In order: extremum slip and value, asymptote slip and value, stiffness. The stiffness scales
  // the result, so the peak is 1.2 * 2 = 2.4 and the tail 0.6 * 2 = 1.2.
  const WheelFrictionCurve curve{0.4f, 1.2f, 0.8f, 0.6f, 2.0f};
  const CurveCase cases[] = {{0.0f, 0.0f}, {0.4f, 2.4f},   {0.8f, 1.2f},
                             {3.0f, 1.2f}, {-0.4f, -2.4f}, {-5.0f, -1.2f}};
  // Past the asymptote slip the curve stays flat, so 3.0 gives the same as 0.8. A negative slip
  // gives the mirrored negative value.
  for (const CurveCase& c : cases)
    EXPECT_NEAR(curve.Evaluate(c.slip), c.expected, 1e-4f) << "slip " << c.slip;
  EXPECT_FLOAT_EQ(curve.Peak(), 2.4f);
}

TEST(WheelFrictionCurve, RisesToTheExtremumThenFallsToTheAsymptote) {
  const WheelFrictionCurve curve = WheelFrictionCurve::ForwardDefault();
  float last = 0.0f;
  // Starts one increment above zero because the curve is 0 there and the comparison is strict.
  for (float s = 0.02f; s <= curve.extremumSlip; s += 0.02f) {
    EXPECT_GT(curve.Evaluate(s), last) << s;
    last = curve.Evaluate(s);
  }
  // Restarts from the exact peak, since the float steps of the first loop may stop just short of
  // it.
  last = curve.Evaluate(curve.extremumSlip);
  for (float s = curve.extremumSlip + 0.02f; s <= curve.asymptoteSlip; s += 0.02f) {
    EXPECT_LT(curve.Evaluate(s), last) << s;
    last = curve.Evaluate(s);
  }
}

TEST(JointSpring, StaticCompressionIsLoadOverStiffnessLessPreloadWithinTheTravel) {
  JointSpring spring{40000.0f, 4000.0f, 0.0f};
  // 4000 N / 40000 N/m = 0.1 m, within the 0.3 m of travel.
  EXPECT_NEAR(StaticCompression(spring, 0.3f, 4000.0f), 0.1f, 1e-6f);
  EXPECT_NEAR(StaticCompression(spring, 0.05f, 4000.0f), 0.05f, 1e-6f);  // bottoms out
  spring.targetPosition = 0.5f;                                          // 0.15 m preload
  // The preload is 0.5 * 0.3 = 0.15 m: 8000 N would compress 0.2 m, less 0.15. At 4000 N the
  // result would be negative and is held at 0.
  EXPECT_NEAR(StaticCompression(spring, 0.3f, 8000.0f), 0.05f, 1e-6f);
  EXPECT_NEAR(StaticCompression(spring, 0.3f, 4000.0f), 0.0f, 1e-6f);
}

TyreInput Rolling(float speed, float load = 4000.0f) {
  // Fields not set here keep their defaults. The wheel's spin is not part of the input; each test
  // passes it to Solve separately.
  TyreInput in;
  in.load = load;
  in.forwardSpeed = speed;
  return in;
}

TEST(TyreSolver, AFreeWheelRollsWithTheGroundAndPassesNoForce) {
  const TyreInput in = Rolling(20.0f);
  const TyreOutput out = TyreSolver::Solve(in, 20.0f / in.radius);
  EXPECT_NEAR(out.angularVelocity * in.radius, 20.0f, 0.01f);
  EXPECT_NEAR(out.forwardForce, 0.0f, 1.0f);
  EXPECT_NEAR(out.sidewaysForce, 0.0f, 1.0f);
}

TEST(TyreSolver, AHugeBrakeLocksTheWheelAndTheTyreSlidesOnItsAsymptote) {
  TyreInput in = Rolling(27.0f);
  in.brakeTorque = 20000.0f;
  float omega = 27.0f / in.radius;
  TyreOutput out;
  // Solve keeps no spin between calls, so each result is fed back as the next step's start.
  for (int i = 0; i < 5; ++i) out = TyreSolver::Solve(in, omega), omega = out.angularVelocity;
  EXPECT_EQ(out.angularVelocity, 0.0f);
  // A slip of -1 means the wheel stands still while the ground moves.
  EXPECT_NEAR(out.forwardSlip, -1.0f, 1e-4f);
  EXPECT_NEAR(out.forwardForce, -in.forward.asymptoteValue * in.load, 1.0f);
}

TEST(TyreSolver, AModerateBrakeKeepsTheWheelRollingAndBrakesThroughTheTyre) {
  TyreInput in = Rolling(27.0f);
  in.brakeTorque = 800.0f;  // well within grip: 800 / 0.35 = 2286 N of 4000
  float omega = 27.0f / in.radius;
  TyreOutput out;
  for (int i = 0; i < 20; ++i) out = TyreSolver::Solve(in, omega), omega = out.angularVelocity;
  EXPECT_GT(out.angularVelocity, 0.8f * 27.0f / in.radius);
  // Once the spin has settled, the tyre's force times the radius balances the brake torque, so the
  // force follows the brake and not the curve's peak.
  EXPECT_NEAR(out.forwardForce, -in.brakeTorque / in.radius, 150.0f);
}

TEST(TyreSolver, TorqueBeyondGripSpinsTheWheel) {
  TyreInput in = Rolling(2.0f);
  in.motorTorque = 5000.0f;  // 14 kN at the patch against 4 kN of grip
  float omega = 2.0f / in.radius;
  TyreOutput out;
  for (int i = 0; i < 10; ++i) out = TyreSolver::Solve(in, omega), omega = out.angularVelocity;
  // Slip beyond the asymptote means the wheel has broken loose, yet the force stays within the
  // peak.
  EXPECT_GT(out.forwardSlip, in.forward.asymptoteSlip);
  EXPECT_LE(out.forwardForce, in.forward.Peak() * in.load + 1.0f);
  EXPECT_GT(out.forwardForce, 0.0f);
}

TEST(TyreSolver, SideSlipIsResistedAndAtLowSpeedNeverOvershoots) {
  TyreInput in = Rolling(20.0f);
  in.sidewaysSpeed = 2.0f;
  const TyreOutput fast = TyreSolver::Solve(in, 20.0f / in.radius);
  EXPECT_LT(fast.sidewaysForce, -1000.0f);
  in.forwardSpeed = 0.0f;
  in.sidewaysSpeed = 0.01f;
  in.effectiveMass = 50.0f;
  const TyreOutput slow = TyreSolver::Solve(in, 0.0f);
  // The impulse stops the 1 cm/s slide of the wheel's share of the car and no more.
  EXPECT_NEAR(slow.sidewaysForce * in.dt, -in.effectiveMass * 0.01f, 1e-3f);
}

TEST(TyreSolver, AnAirborneWheelPassesNoForceAndSpinsUpFreely) {
  TyreInput in = Rolling(10.0f, 0.0f);
  in.motorTorque = 300.0f;
  const TyreOutput out = TyreSolver::Solve(in, 0.0f);
  EXPECT_EQ(out.forwardForce, 0.0f);
  // With no load the motor torque meets no tyre force, so one step adds torque / inertia * dt to a
  // wheel at rest.
  EXPECT_NEAR(out.angularVelocity, 300.0f / in.inertia * in.dt, 1e-3f);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(TyreSolver, ANegativeBrakeTorqueNeitherBrakesNorSpinsTheWheel) {
  TyreInput in;
  // Without load the ground cannot change the spin, so a difference from 10 could come only from
  // the brake term.
  in.load = 0.0f;
  in.brakeTorque = -5000.0f;
  EXPECT_FLOAT_EQ(TyreSolver::Solve(in, 10.0f).angularVelocity, 10.0f);
}

}  // namespace
}  // namespace platform
