/*
 * Holds a vehicle up on a ray-cast spring and drives it through the tyre forces that TyreSolver
 * returns. On each step Simulate casts a ray down the suspension, turns its length into
 * compression and spring force, and feeds the resulting load and the contact's velocity to the
 * solver. Spin, roll angle, compression and the last contact carry over between steps, and the
 * getters read them. Simulate uses world_ unchecked, so OnEnable has to come first.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TyreSolver.h"

namespace platform {
namespace {
constexpr float kRollingResistance = 0.012f;  // of the load, at the radius
constexpr float kBumpStopStiffness = 10.0f;   // times the spring, past full compression
constexpr float kBumpStopDamping = 3.0f;      // times the damper, while the stop is squeezed
}  // namespace

// Only the settings are copied; the world, body, spin and contact start afresh.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Component(other),
      mass(other.mass),
      radius(other.radius),
      suspensionDistance(other.suspensionDistance),
      wheelDampingRate(other.wheelDampingRate),
      forceAppPointDistance(other.forceAppPointDistance),
      center(other.center),
      suspensionSpring(other.suspensionSpring),
      forwardFriction(other.forwardFriction),
      sidewaysFriction(other.sidewaysFriction),
      motorTorque(other.motorTorque),
      brakeTorque(other.brakeTorque),
      steerAngle(other.steerAngle) {}

WheelCollider::~WheelCollider() {
  if (world_) world_->Remove(this);
}

void WheelCollider::OnEnable() {
  world_ = &Service<PhysicsWorld>();
  world_->Add(this);
}

void WheelCollider::OnDisable() {
  if (world_) world_->Remove(this);
  // Clearing the contact makes the first step after re-enabling count as a landing, so a stale
  // compression can't feed the damper.
  grounded_ = false;
  body_ = nullptr;
}

// With world_ null, OnDisable and the destructor skip Remove on a world that is gone.
void WheelCollider::WorldDestroyed() {
  world_ = nullptr;
  body_ = nullptr;
}

float WheelCollider::ScaledRadius() const { return radius * std::fabs(transform().LossyScale().x); }
float WheelCollider::ScaledSuspensionDistance() const {
  return suspensionDistance * std::fabs(transform().LossyScale().x);
}

Rigidbody* WheelCollider::AttachedRigidbody() const { return body_.Get(); }

// Radians per second to turns per minute: 10 rad/s is about 95.5.
float WheelCollider::Rpm() const { return omega_ * 60.0f / 6.28318530718f; }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (grounded_) hit = hit_;
  return grounded_;
}

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
  const Transform& t = transform();
  // Off the ground the wheel hangs at full travel; with 0.25 of travel and 0.1 of compression it
  // sits 0.15 below the top.
  const float drop = ScaledSuspensionDistance() - (grounded_ ? compression_ : 0.0f);
  position = t.TransformPoint(center) - t.Up() * drop;
  // Roll applies first, then steer, so the axle turns with the steering. Steer is negated because
  // a positive turn about y goes left.
  rotation = t.Rotation() * glm::angleAxis(glm::radians(-steerAngle), glm::vec3(0, 1, 0)) *
             glm::angleAxis(-angle_, glm::vec3(1, 0, 0));
}

void WheelCollider::Simulate(float dt) {
  Rigidbody* body = body_.Get();
  if (!body || !body->IsActiveAndEnabled()) body_ = body = gameObject().GetComponentInParent<Rigidbody>();
  if (!body || !body->IsActiveAndEnabled() || !IsActiveAndEnabled()) {
    grounded_ = false;
    return;
  }
  const Transform& t = transform();
  const float r = ScaledRadius();
  const float travel = ScaledSuspensionDistance();
  const glm::vec3 up = t.Up();
  const glm::vec3 top = t.TransformPoint(center);
  // A solid disc's inertia: 20 kg at radius 0.35 gives 1.225.
  const float inertia = std::max(0.5f * mass * r * r, 1e-3f);

  RaycastHit ray;
  const uint32_t mask = world_->CollisionMask(gameObject().Layer());
  const bool wasGrounded = grounded_;
  // The ray reaches the tyre's lowest point at full extension, and skips the wheel's own body so
  // the vehicle can't stand on itself.
  grounded_ = world_->RaycastIgnoring(top, -up, travel + r, mask, body, ray);
  if (!grounded_) {
    // In the air the wheel spins up under the motor and down under the brake.
    TyreInput air;
    // The load stays at its default of 0, so the solver computes no friction and only motor and
    // brake act.
    air.motorTorque = motorTorque;
    air.brakeTorque = brakeTorque + wheelDampingRate * std::fabs(omega_);
    air.radius = r;
    air.inertia = inertia;
    air.dt = dt;
    omega_ = TyreSolver::Solve(air, omega_).angularVelocity;
    compression_ = 0.0f;
    angle_ = std::fmod(angle_ + omega_ * dt, 6.28318530718f);
    return;
  }

  // On landing, previous equals the new compression, so the rate is 0 and the damper gives no
  // kick. With travel 0.25, radius 0.35 and a hit at 0.5, compression is 0.1.
  const float previous = wasGrounded ? compression_ : travel + r - ray.distance;
  compression_ = travel + r - ray.distance;
  const float rate = (compression_ - previous) / dt;
  const float preload = suspensionSpring.targetPosition * travel;
  float spring =
      suspensionSpring.spring * (std::min(compression_, travel) + preload) + suspensionSpring.damper * rate;
  if (compression_ > travel) {
    // Past full travel the rubber stop takes over: stiff, and it soaks up the blow rather
    // than throwing the car back into the air.
    spring += kBumpStopStiffness * suspensionSpring.spring * (compression_ - travel) +
              kBumpStopDamping * suspensionSpring.damper * std::max(rate, 0.0f);
  }
  // The ground can only push: in a fast rebound the damper term could otherwise pull the body
  // down.
  spring = std::max(spring, 0.0f);
  // Clamped only after the bump stop has used the excess; GetWorldPose relies on it to keep the
  // drop from going negative.
  compression_ = std::min(compression_, travel);

  const glm::vec3 normal = ray.normal;
  const glm::vec3 heading = glm::angleAxis(glm::radians(-steerAngle), up) * t.Forward();
  // Flattens the heading onto the ground plane; if it points straight along the normal nothing is
  // left to normalize, so the object's forward stands in.
  glm::vec3 forward = heading - normal * glm::dot(heading, normal);
  forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : t.Forward();
  const glm::vec3 sideways = glm::normalize(glm::cross(forward, normal));

  Rigidbody* ground = ray.rigidbody;
  glm::vec3 velocity = body->GetPointVelocity(ray.point);
  // Slip is measured against the ground's own motion, so a wheel at rest on a moving body does not
  // skid.
  if (ground) velocity -= ground->GetPointVelocity(ray.point);

  TyreInput in;
  in.load = spring * std::max(glm::dot(up, normal), 0.0f);
  in.forwardSpeed = glm::dot(velocity, forward);
  in.sidewaysSpeed = glm::dot(velocity, sideways);
  in.motorTorque = motorTorque;
  // Bearing and rolling losses go in as brake torque, which the solver never lets push the spin
  // past zero. A load of 3000 N at radius 0.35 adds 12.6 N m.
  in.brakeTorque = brakeTorque + wheelDampingRate * std::fabs(omega_) + kRollingResistance * in.load * r;
  in.radius = r;
  in.inertia = inertia;
  // The floor of 1 keeps the division below finite when gravity is zero. At 9.81, a load of 2943 N
  // stands for 300 kg.
  const float g = std::max(glm::length(world_->Gravity()), 1.0f);
  in.effectiveMass = std::max(in.load / g, 1.0f);
  in.dt = dt;
  in.forward = forwardFriction;
  in.sideways = sidewaysFriction;
  const TyreOutput out = TyreSolver::Solve(in, omega_);
  omega_ = out.angularVelocity;
  angle_ = std::fmod(angle_ + omega_ * dt, 6.28318530718f);

  const glm::vec3 tyreForce = forward * out.forwardForce + sideways * out.sidewaysForce;
  const glm::vec3 at = ray.point + up * forceAppPointDistance;
  body->AddForceAtPosition(up * spring, ray.point);
  body->AddForceAtPosition(tyreForce, at);
  // The ground body gets the equal and opposite force, so a loose object under the wheel is
  // pressed down and pushed back.
  if (ground && !ground->IsKinematic()) ground->AddForceAtPosition(-(up * spring + tyreForce), ray.point);

  hit_.collider = ray.collider;
  hit_.point = ray.point;
  hit_.normal = normal;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = sideways;
  hit_.force = spring;
  hit_.forwardSlip = out.forwardSlip;
  hit_.sidewaysSlip = out.sidewaysSlip;
}

}  // namespace platform
