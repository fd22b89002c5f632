/*
 * Holds an object at a fixed offset from a target, with its own rigidbody kinematic while enabled.
 * SetTarget measures the offset, DrawRope calls Follow each frame, and disabling puts the body's
 * earlier state back.
 */
#include "gameplay/rope/FollowOtherTarget.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace TeamplateGame {

void FollowOtherTarget::Awake() { rb = gameObject().GetComponent<platform::Rigidbody>(); }

void FollowOtherTarget::OnEnable() {
  platform::Rigidbody* body = rb.Get();
  // Saving the state twice would record the kinematic mode set here as the earlier one.
  if (!body || carrying_) return;
  wasKinematic_ = body->IsKinematic();
  body->IsKinematic(true);
  carrying_ = true;
}

void FollowOtherTarget::OnDisable() {
  if (!carrying_) return;
  carrying_ = false;
  if (platform::Rigidbody* body = rb.Get()) body->IsKinematic(wasKinematic_);
}

void FollowOtherTarget::SetTarget(platform::GameObject& other) {
  OtherTransform = &other;
  Ofsset = OfssetBetweenObject(other);
  otherRb = other.GetComponent<platform::Rigidbody>();
}

glm::vec3 FollowOtherTarget::OfssetBetweenObject(const platform::GameObject& other) const {
  return transform().Position() - other.transform().Position();
}

void FollowOtherTarget::Follow() {
  const platform::Rigidbody* target = otherRb.Get();
  if (!target || !IsActiveAndEnabled()) return;
  // The offset stays in world axes and does not turn with the target: measured as (4, 0, 0), it
  // remains so when the car turns.
  transform().Position(target->transform().Position() + Ofsset);
}

}  // namespace TeamplateGame
