#pragma once
// A wheel: a ray-cast suspension with a linear spring and damper, and a slip-based tyre
// that turns motor and brake torque into forces at the contact point. It acts on the
// rigid body above it. Radius and suspension distance scale with the object's scale.
// The wheel's centre sits at the object's position (plus center) with the suspension
// fully compressed and hangs suspensionDistance lower when fully extended.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace platform {

class Collider;
class PhysicsWorld;
class Rigidbody;

struct WheelHit {
  Ref<Collider> collider;  // the ground touched (null once it is destroyed)
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 forwardDir{0.0f, 0.0f, -1.0f};
  glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
  float force = 0.0f;         // suspension force, N
  float forwardSlip = 0.0f;   // slip ratio (> 0 spinning, < 0 locking)
  float sidewaysSlip = 0.0f;  // tangent of the slip angle
};

class WheelCollider : public Component {
 public:
  TIDECROSS_CLONEABLE(WheelCollider)
  WheelCollider() = default;
  WheelCollider(const WheelCollider& other);
  WheelCollider& operator=(const WheelCollider&) = delete;
  ~WheelCollider() override;

  float mass = 20.0f;                  // kg, sets the wheel's spin inertia
  float radius = 0.35f;                // m, before scale
  float suspensionDistance = 0.25f;    // m of travel, before scale
  float wheelDampingRate = 0.25f;      // N m per rad/s of spin lost to bearings
  float forceAppPointDistance = 0.0f;  // m above the contact where forces act (lower roll)
  glm::vec3 center{0.0f};
  JointSpring suspensionSpring;
  WheelFrictionCurve forwardFriction = WheelFrictionCurve::ForwardDefault();
  WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::SidewaysDefault();
  float motorTorque = 0.0f;  // N m (negative drives backwards)
  float brakeTorque = 0.0f;  // N m, >= 0
  float steerAngle = 0.0f;   // degrees about the wheel's up axis, positive to the right

  float ScaledRadius() const;
  float ScaledSuspensionDistance() const;
  bool IsGrounded() const { return grounded_; }
  float Rpm() const;
  float AngularVelocity() const { return omega_; }    // rad/s
  float Compression() const { return compression_; }  // m from full extension
  // Fills hit and returns true when the wheel touches the ground.
  bool GetGroundHit(WheelHit& hit) const;
  // The wheel model's world pose: centre on the suspension, turned by steer and roll.
  void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine-internal: one physics step, before the world integrates.
  void Simulate(float dt);
  void WorldDestroyed();

 private:
  PhysicsWorld* world_ = nullptr;
  Ref<Rigidbody> body_;  // found again if it is destroyed or disabled
  bool grounded_ = false;
  float omega_ = 0.0f;
  float angle_ = 0.0f;
  float compression_ = 0.0f;
  WheelHit hit_;
};

}  // namespace platform
