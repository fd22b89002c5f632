#pragma once
// A wheel's suspension spring. The spring is linear from full extension:
// force = spring * compression + damper * compression speed (never pulling).
// targetPosition preloads it: at full extension it is already compressed by
// targetPosition * suspensionDistance, so a higher value lifts the car.

namespace platform {

struct JointSpring {
  float spring = 35000.0f;      // N/m
  float damper = 4500.0f;       // N s/m
  float targetPosition = 0.0f;  // 0..1 of the suspension travel
};

// Compression (m, from full extension) at which a spring carries this load, clamped to the travel.
float StaticCompression(const JointSpring& spring, float suspensionDistance, float loadNewtons);

}  // namespace platform
