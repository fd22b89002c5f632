#pragma once
// Tyre grip as a function of slip: rises to a peak (extremum), falls to a sliding
// plateau (asymptote), scaled by stiffness. Forward slip is a slip ratio, sideways
// slip the tangent of the slip angle.

namespace platform {

struct WheelFrictionCurve {
  float extremumSlip = 0.15f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.6f;
  float asymptoteValue = 0.6f;
  float stiffness = 1.0f;

  // Friction coefficient at this slip; odd in slip, so the sign follows the slip.
  float Evaluate(float slip) const;
  // The same, with the curve's slope d(value)/d(slip) at that slip.
  float Evaluate(float slip, float& slope) const;
  // The highest coefficient the curve reaches (the friction circle's radius).
  float Peak() const;

  static WheelFrictionCurve ForwardDefault() { return {0.15f, 1.0f, 0.6f, 0.6f, 1.0f}; }
  static WheelFrictionCurve SidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

}  // namespace platform
