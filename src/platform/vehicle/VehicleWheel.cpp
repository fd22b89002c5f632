/*
 * Links a wheel collider to what is seen of it: LateUpdate copies its pose to the model with
 * camber added, and SlipAmount condenses its ground contact into one number. Both go through the
 * cached lookup in Collider.
 */
#include "platform/vehicle/VehicleWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

WheelCollider* VehicleWheel::Collider() const {
  WheelCollider* wc = collider_.ref.Get();
  // A failed lookup is tried again on the next call, so a collider added later is still found.
  if (!wc) collider_.ref = wc = gameObject().GetComponent<WheelCollider>();
  return wc;
}

float VehicleWheel::SlipAmount() const {
  const WheelCollider* wc = Collider();
  WheelHit hit;
  if (!wc || !wc->GetGroundHit(hit)) return 0.0f;
  // Slip up to 0.3 forwards or 0.2 sideways counts as grip. A forward slip of 0.65 gives 0.5; the
  // stronger direction wins.
  const float forward = std::max(0.0f, std::fabs(hit.forwardSlip) - 0.3f) / 0.7f;
  const float sideways = std::max(0.0f, std::fabs(hit.sidewaysSlip) - 0.2f) / 0.5f;
  return std::clamp(std::max(forward, sideways), 0.0f, 1.0f);
}

bool VehicleWheel::RightSide() const {
  const Transform* parent = transform().Parent();
  return (parent ? transform().LocalPosition().x : transform().Position().x) > 0.0f;
}

void VehicleWheel::LateUpdate() {
  GameObject* model = wheelModel.Get();
  const WheelCollider* wc = Collider();
  if (!model || !wc) return;
  glm::vec3 position(0.0f);
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  wc->GetWorldPose(position, rotation);
  // About the heading (+z turns the top towards -x): the left wheel's top goes out to -x.
  const float tilt = glm::radians(RightSide() ? -camber : camber);
  rotation = rotation * glm::angleAxis(tilt, glm::vec3(0.0f, 0.0f, 1.0f));
  model->transform().SetPositionAndRotation(position, rotation);
}

}  // namespace platform
