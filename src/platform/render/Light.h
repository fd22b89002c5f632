#pragma once
// A light: the directional sun (with cascaded shadows), or a point or spot light lit
// per pixel up to the quality's pixel-light count (the brightest near the camera first).
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

enum class LightType : uint8_t { Directional, Point, Spot };

class Light : public Component {
 public:
  TIDECROSS_CLONEABLE(Light)

  LightType type = LightType::Point;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // sRGB
  float intensity = 1.0f;
  float range = 10.0f;      // point and spot: metres
  float spotAngle = 30.0f;  // spot: full cone angle, degrees
  bool shadows = true;      // directional: casts the shadow maps

  // Linear colour times intensity, as the shaders take it.
  glm::vec3 LinearColor() const;

  void OnEnable() override;
  void OnDisable() override;
};

// sRGB 0..1 to linear.
glm::vec3 SrgbToLinear(glm::vec3 srgb);

}  // namespace platform
