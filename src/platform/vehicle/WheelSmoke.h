#pragma once
// A wheel's tyre-smoke emitter: the colour it is given (sRGB, the car's smoke colour) and how
// hard it emits now (0..1), from the slip of its wheel (`wheel`, or a VehicleWheel on this
// object or a parent). A ParticleSystem on the same object is driven from both: its rate
// follows the emission, new particles take the colour.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class VehicleWheel;

class WheelSmoke : public Component {
 public:
  TIDECROSS_CLONEABLE(WheelSmoke)

  static constexpr float kMaxRate = 60.0f;  // particles per second at full slip

  Ref<VehicleWheel> wheel;  // the wheel whose slip makes the smoke; null: found above this object

  void SetColor(glm::vec4 srgb) { color_ = srgb; }
  glm::vec4 Color() const { return color_; }
  float Emission() const { return emission_; }

  void Update() override;

 private:
  glm::vec4 color_{0.9f, 0.9f, 0.9f, 0.6f};
  float emission_ = 0.0f;
};

}  // namespace platform
