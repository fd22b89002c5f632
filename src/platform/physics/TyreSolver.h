#pragma once
// One wheel's spin and contact forces over one physics step, apart from any world:
// the wheel collider feeds it the contact's velocities and load, the solver returns
// the wheel's new angular speed and the forces on the ground. Substeps keep the stiff
// slip dynamics stable at a 50 Hz physics step.
#include "platform/physics/WheelFrictionCurve.h"

namespace platform {

struct TyreInput {
  float load = 0.0f;           // N pressing the tyre on the ground (0: airborne)
  float forwardSpeed = 0.0f;   // m/s of the contact patch along the wheel's heading
  float sidewaysSpeed = 0.0f;  // m/s across it
  float motorTorque = 0.0f;    // N m driving the wheel
  float brakeTorque = 0.0f;    // N m, always resisting the spin
  float radius = 0.35f;
  float inertia = 1.5f;          // kg m^2
  float effectiveMass = 300.0f;  // body mass this wheel stops on its own (caps low-speed forces)
  float dt = 0.02f;
  WheelFrictionCurve forward = WheelFrictionCurve::ForwardDefault();
  WheelFrictionCurve sideways = WheelFrictionCurve::SidewaysDefault();
};

struct TyreOutput {
  float angularVelocity = 0.0f;  // rad/s after the step
  float forwardForce = 0.0f;     // N on the body along the heading (mean over the step)
  float sidewaysForce = 0.0f;    // N on the body across it
  float forwardSlip = 0.0f;      // slip ratio: > 0 spinning, < 0 locking
  float sidewaysSlip = 0.0f;     // tangent of the slip angle
};

class TyreSolver {
 public:
  static constexpr int kSubsteps = 10;
  static constexpr float kSlipSpeedFloor = 3.0f;  // m/s under which slip ratios stop growing

  // Advances a wheel spinning at angularVelocity by one step.
  static TyreOutput Solve(const TyreInput& in, float angularVelocity);
};

}  // namespace platform
