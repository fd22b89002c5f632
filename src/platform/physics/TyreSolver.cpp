#include "platform/physics/TyreSolver.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Brakes pull the spin towards zero but never past it.
float ApplyBrake(float omega, float brakeTorque, float h, float inertia) {
  const float dw = std::max(brakeTorque, 0.0f) * h / inertia;  // a negative brake would spin the wheel up
  if (std::fabs(omega) <= dw) return 0.0f;
  return omega - std::copysign(dw, omega);
}

}  // namespace

TyreOutput TyreSolver::Solve(const TyreInput& in, float angularVelocity) {
  TyreOutput out;
  const float inertia = std::max(in.inertia, 1e-3f);
  const float h = in.dt / kSubsteps;
  const float denom = std::max(std::fabs(in.forwardSpeed), kSlipSpeedFloor);
  float omega = angularVelocity;
  float forceSum = 0.0f;
  float slip = 0.0f;
  for (int i = 0; i < kSubsteps; ++i) {
    slip = (omega * in.radius - in.forwardSpeed) / denom;
    float fx = 0.0f, stiffness = 0.0f;
    if (in.load > 0.0f) {
      // The friction's slope is taken implicitly so grippy tyres at low speed stay stable.
      float slope = 0.0f;
      fx = in.forward.Evaluate(slip, slope) * in.load;
      stiffness = std::max(0.0f, slope) * in.load;
    }
    const float effective = inertia + h * in.radius * in.radius * stiffness / denom;
    const float dw = (in.motorTorque - fx * in.radius) * h / effective;
    omega = ApplyBrake(omega + dw, in.brakeTorque, h, inertia);
    forceSum += fx + stiffness * in.radius * dw / denom;  // the force at the step's end, as the wheel felt it
  }
  out.angularVelocity = omega;
  out.forwardSlip = slip;
  float fx = forceSum / kSubsteps;

  out.sidewaysSlip = in.sidewaysSpeed / denom;
  float fy = in.load > 0.0f ? -in.sideways.Evaluate(std::atan(out.sidewaysSlip)) * in.load : 0.0f;

  // Friction circle: the combined force cannot exceed the tyre's peak grip.
  const float limit = std::max(in.forward.Peak(), in.sideways.Peak()) * in.load;
  const float combined = std::hypot(fx, fy);
  if (combined > limit && combined > 0.0f) {
    fx *= limit / combined;
    fy *= limit / combined;
  }
  // At walking pace a full-grip force would overshoot and jitter: never push harder than it
  // takes to stop the slide within this step.
  const float lateralCap = in.effectiveMass * std::fabs(in.sidewaysSpeed) / in.dt;
  fy = std::clamp(fy, -lateralCap, lateralCap);
  const float slipSpeed = std::fabs(omega * in.radius - in.forwardSpeed);
  const float longCap = in.effectiveMass * slipSpeed / in.dt + std::fabs(in.motorTorque) / in.radius;
  fx = std::clamp(fx, -longCap, longCap);
  out.forwardForce = fx;
  out.sidewaysForce = fy;
  return out;
}

}  // namespace platform
