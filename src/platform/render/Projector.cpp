/*
 * Builds the matrix that takes world points into the clip space of a beam looking along the
 * object's forward, and keeps the component in the engine's RenderWorld list while it is enabled.
 */
#include "platform/render/Projector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace platform {

glm::mat4 Projector::ProjectionViewMatrix() const {
  const Transform& t = transform();
  const glm::mat4 view = glm::lookAt(t.Position(), t.Position() + t.Forward(), t.Up());
  return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClipPlane, farClipPlane) * view;
}

void Projector::OnEnable() { RenderWorld::Add(Service<RenderWorld>().projectors, this); }
void Projector::OnDisable() { RenderWorld::Remove(Service<RenderWorld>().projectors, this); }

}  // namespace platform
