/*
 * Pushes bodies inside a trigger; pushed_ keeps a body with several colliders from being pushed
 * once for each.
 */
#include "gameplay/water/ApplyForce.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace TeamplateGame {

void ApplyForce::OnTriggerStay(platform::Collider& other) {
  platform::Rigidbody* body = other.AttachedRigidbody();
  if (body && pushed_.First(body)) body->AddForce(kick_power * glm::vec3(0.0f, 0.0f, -1.0f));
}

}  // namespace TeamplateGame
