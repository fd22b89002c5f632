/*
 * Supplies the view and projection matrices of a camera and picks the main one from the render
 * world's shared camera list. OnEnable and OnDisable put a camera into that list and take it out,
 * so main() sees enabled cameras only and returns null when there are none.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace platform {

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* camera : Service<RenderWorld>().cameras) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    // The comparison is strict, so the earlier camera in the list wins a tie: depths 0, 2, 2 pick
    // the second.
    if (best == nullptr || camera->depth > best->depth) best = camera;
  }
  return best;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  return glm::lookAt(t.Position(), t.Position() + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

void Camera::OnEnable() { RenderWorld::Add(Service<RenderWorld>().cameras, this); }
void Camera::OnDisable() { RenderWorld::Remove(Service<RenderWorld>().cameras, this); }

}  // namespace platform
