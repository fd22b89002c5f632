/*
 * Turns a light's sRGB colour into linear light scaled by intensity, and lists the light in
 * RenderWorld while it is enabled.
 */
#include "platform/render/Light.h"

#include <cmath>

#include "platform/render/RenderWorld.h"

namespace platform {

glm::vec3 SrgbToLinear(glm::vec3 c) {
  glm::vec3 out(0.0f);
  // 0.5 becomes about 0.214, and 0.04 about 0.0031.
  for (int i = 0; i < 3; ++i)
    out[i] = c[i] <= 0.04045f ? c[i] / 12.92f : std::pow((c[i] + 0.055f) / 1.055f, 2.4f);
  return out;
}

glm::vec3 Light::LinearColor() const { return SrgbToLinear(glm::vec3(color)) * intensity; }

void Light::OnEnable() { RenderWorld::Add(Service<RenderWorld>().lights, this); }
void Light::OnDisable() { RenderWorld::Remove(Service<RenderWorld>().lights, this); }

}  // namespace platform
