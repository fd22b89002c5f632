#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

float WheelFrictionCurve::Evaluate(float slip) const {
  float slope = 0.0f;
  return Evaluate(slip, slope);
}

float WheelFrictionCurve::Evaluate(float slip, float& slope) const {
  const float s = std::fabs(slip);
  const float es = std::max(extremumSlip, 1e-4f);
  const float as = std::max(asymptoteSlip, es + 1e-4f);
  float value = asymptoteValue;
  slope = 0.0f;
  if (s <= es) {
    const float t = s / es;
    value = extremumValue * t * (2.0f - t);  // parabola: steep at zero slip, flat at the peak
    slope = extremumValue * (2.0f - 2.0f * t) / es;
  } else if (s < as) {
    const float t = (s - es) / (as - es);
    value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    slope = (asymptoteValue - extremumValue) * 6.0f * t * (1.0f - t) / (as - es);
  }
  slope *= stiffness;  // the curve is even in |slip| times sign, so its slope is the same both ways
  return std::copysign(value * stiffness, slip);
}

float WheelFrictionCurve::Peak() const { return std::max(extremumValue, asymptoteValue) * stiffness; }

}  // namespace platform
