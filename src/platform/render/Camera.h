#pragma once
// A perspective camera. Every enabled camera draws, lowest depth first, so the one with
// the highest depth is what the player sees on top; disabling a camera takes it out.
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

enum class CameraClear : uint8_t { Skybox, SolidColor, DepthOnly };

class Camera : public Component {
 public:
  TIDECROSS_CLONEABLE(Camera)

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  CameraClear clearFlags = CameraClear::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // sRGB
  uint32_t cullingMask = 0xffffffffu;                   // layers drawn

  // The enabled camera tagged "MainCamera", else the enabled one with the highest depth.
  static Camera* main();

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
