#pragma once
// A wheel's tyre-smoke emitter as plain state for the renderer's particles: the colour
// it is given (sRGB, the car's smoke colour) and how hard it emits now (0..1), from the
// slip of the wheel it sits on (a VehicleWheel on this object or a parent).
#include <glm/vec4.hpp>

#include "platform/core/Component.h"

namespace platform {

class WheelSmoke : public Component {
 public:
  TIDECROSS_CLONEABLE(WheelSmoke)

  void SetColor(glm::vec4 srgb) { color_ = srgb; }
  glm::vec4 Color() const { return color_; }
  float Emission() const { return emission_; }

  void Update() override;

 private:
  glm::vec4 color_{0.9f, 0.9f, 0.9f, 0.6f};
  float emission_ = 0.0f;
};

}  // namespace platform
