#pragma once
// What a ray cast reports about one hit.
#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;    // the collider hit (valid for the current frame)
  Rigidbody* rigidbody = nullptr;  // its attached body, if any
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace platform
