#pragma once
// Projects a coloured beam (a headlight) along the object's forward onto what it meets.
// The beam's colour is its material's "_Color"; one material may serve many projectors,
// so recolouring it recolours them all.
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

class Projector : public Component {
 public:
  TIDECROSS_CLONEABLE(Projector)

  std::shared_ptr<Material> material;
  float fieldOfView = 40.0f;  // degrees
  float aspectRatio = 1.6f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 25.0f;
  float intensity = 3.0f;

  // World to the projector's clip space.
  glm::mat4 ProjectionViewMatrix() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
