/*
 * Each frame, turns drag input into yaw and pitch, then puts its own object on a sphere around a
 * pivot above the target and aims it at that pivot. Orbit keeps the angles in range, for input and
 * outside callers alike. Placing happens in LateUpdate, after the Update hooks have run. A sphere
 * swept from the pivot outwards shortens the distance when solid geometry is in the way.
 */
#include "platform/character/FollowCamera.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Sees solid geometry only: no triggers, nothing of the followed body.
struct ClearanceCallback : btCollisionWorld::ClosestConvexResultCallback {
  ClearanceCallback(const btVector3& from, const btVector3& to, const Rigidbody* ignore)
      : ClosestConvexResultCallback(from, to), ignore(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* p = static_cast<const PhysicsProxy*>(object->getUserPointer());
    // The null test on ignore matters: for a target without a Rigidbody, comparing alone would
    // also skip every collider whose proxy has no body.
    return p && !p->trigger && (!ignore || p->body != ignore);
  }
  const Rigidbody* ignore;
};

}  // namespace

void FollowCamera::SetTarget(GameObject* target) { target_ = target; }

void FollowCamera::Orbit(float yawDegrees, float pitchDegrees) {
  // Wraps yaw into -180..180 so it can't grow without bound: 170 plus 20 gives -170.
  yaw_ = std::remainder(yaw_ + yawDegrees, 360.0f);
  pitch_ = std::clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
}

void FollowCamera::LateUpdate() {
  GameObject* target = target_.Get();
  if (!target) return;
  if (readInput) {
    glm::vec2 drag(0.0f);
    if (Input::TouchCount() > 0) drag = Input::GetTouch(0).deltaPosition;
    else if (Input::GetMouseButton(0) || Input::GetMouseButton(1)) drag = Input::MouseDelta();
    Orbit(drag.x * dragSensitivity, -drag.y * dragSensitivity);
  }
  const glm::vec3 pivot = target->transform().Position() + glm::vec3(0.0f, pivotHeight, 0.0f);
  const float yaw = glm::radians(yaw_), pitch = glm::radians(pitch_);
  // Yaw 0 looks along -z, so the camera sits on +z of the pivot.
  const glm::vec3 back(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  float reach = distance;
  if (PhysicsWorld* world = Engine::Exists() ? Engine::Current().FindService<PhysicsWorld>() : nullptr) {
    btSphereShape sphere(collisionRadius);
    const btVector3 from = ToBt(pivot), to = ToBt(pivot + back * distance);
    ClearanceCallback cb(from, to, target->GetComponentInParent<Rigidbody>());
    world->Bullet()->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                     btTransform(btQuaternion::getIdentity(), to), cb);
    // A hit halfway along 4 m puts the camera at 2 m. The 0.1 m floor keeps it off the pivot
    // itself, where LookAt would have no direction.
    if (cb.hasHit()) reach = std::max(float(cb.m_closestHitFraction) * distance, 0.1f);
  }
  transform().Position(pivot + back * reach);
  transform().LookAt(pivot);
}

}  // namespace platform
