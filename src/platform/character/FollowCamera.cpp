/*
 * Keeps a camera on a sphere around a pivot above its target, turned by touch or mouse drag. Each
 * LateUpdate applies the drag, shortens the distance if something solid is in the way, then places
 * the camera and aims it.
 */
#include "platform/character/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

void FollowCamera::SetTarget(GameObject* target) { target_ = target; }

void FollowCamera::Orbit(float yawDegrees, float pitchDegrees) {
  // Wraps yaw into -180..180, so 170 plus 20 becomes -170.
  yaw_ = std::remainder(yaw_ + yawDegrees, 360.0f);
  pitch_ = std::clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
}

void FollowCamera::LateUpdate() {
  GameObject* target = target_.Get();
  if (!target) return;
  if (readInput) {
    glm::vec2 drag(0.0f);
    if (Input::TouchCount() > 0)
      drag = Input::GetTouch(0).deltaPosition;
    else if (Input::GetMouseButton(0) || Input::GetMouseButton(1))
      drag = Input::MouseDelta();
    // Negated, so a drag with positive y lowers the pitch and with it the camera.
    Orbit(drag.x * dragSensitivity, -drag.y * dragSensitivity);
  }
  const glm::vec3 pivot = target->transform().Position() + glm::vec3(0.0f, pivotHeight, 0.0f);
  const float yaw = glm::radians(yaw_), pitch = glm::radians(pitch_);
  // Yaw 0 looks along -z, so the camera sits on +z of the pivot.
  const glm::vec3 back(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  // Full distance stands when nothing is hit or no physics world exists.
  float reach = distance;
  if (PhysicsWorld* world = FindService<PhysicsWorld>()) {
    // Solid geometry on every layer holds the camera back; triggers and the followed body do not.
    RaycastHit hit;
    if (world->SphereCast(pivot, collisionRadius, back, hit, distance, ~0u, QueryTriggerInteraction::Ignore,
                          target->GetComponentInParent<Rigidbody>()))
      reach = std::max(hit.distance, 0.1f);
  }
  transform().Position(pivot + back * reach);
  // Aiming comes after the move because the direction depends on the new position.
  transform().LookAt(pivot);
}

}  // namespace platform
