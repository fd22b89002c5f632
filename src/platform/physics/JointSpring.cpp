/*
 * Finds where a suspension settles under a load: without preload, 3500 N on 35000 N/m gives 0.1 m,
 * travel permitting.
 */
#include "platform/physics/JointSpring.h"

#include <algorithm>

namespace platform {

float StaticCompression(const JointSpring& spring, float suspensionDistance, float loadNewtons) {
  if (spring.spring <= 0.0f) return suspensionDistance;
  const float preload = spring.targetPosition * suspensionDistance;
  return std::clamp(loadNewtons / spring.spring - preload, 0.0f, suspensionDistance);
}

}  // namespace platform
