#include "platform/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

float WheelFrictionCurve::Evaluate(float slip) const {
  const float s = std::fabs(slip);
  const float es = std::max(extremumSlip, 1e-4f);
  const float as = std::max(asymptoteSlip, es + 1e-4f);
  float value = asymptoteValue;
  if (s <= es) {
    const float t = s / es;
    value = extremumValue * t * (2.0f - t);  // parabola: steep at zero slip, flat at the peak
  } else if (s < as) {
    const float t = (s - es) / (as - es);
    value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
  }
  return std::copysign(value * stiffness, slip);
}

float WheelFrictionCurve::Peak() const { return std::max(extremumValue, asymptoteValue) * stiffness; }

}  // namespace platform
