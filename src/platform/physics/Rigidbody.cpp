/*
 * Ties one Bullet rigid body to an object's transform and to the colliders at or below it. Build
 * creates the body and its compound shape, Teardown drops both, and settings live in fields so
 * that they survive a rebuild. SyncToPhysics carries the transform into Bullet before the
 * simulation runs, and SyncFromPhysics writes the simulated pose back afterwards. Both record the
 * transform's version in writtenVersion_, which is how a move made by other code is told apart
 * from the body's own write. While no Bullet body exists, velocities wait in the pending fields.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsNative.h"

namespace platform {

// Copies only the settings. The world, Bullet body, shape, velocities and move target keep their
// defaults, so a clone builds its own body when it is enabled.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      centerOfMass_(other.centerOfMass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      constraints_(other.constraints_) {}

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() { Teardown(); }

// A collider joins only when this is the nearest body above it, so a nested Rigidbody keeps its
// own colliders.
void Rigidbody::OnEnable() {
  world_ = &Service<PhysicsWorld>();
  world_->Add(this);
  shapeDirty_ = true;
  // Colliders already below this body stop being static and join its shape.
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>())
    if (c->IsActiveAndEnabled() && c->gameObject().GetComponentInParent<Rigidbody>() == this) c->Attach(this);
  // Must follow the attaching above, because Build takes only colliders whose attached body is
  // this one.
  Build();
}

// Teardown saves the velocities, so a body that is enabled again carries on with the motion it
// had.
void Rigidbody::OnDisable() {
  Teardown();
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>())
    if (c->AttachedRigidbody() == this) c->Attach(nullptr);
}

// world_ is cleared last because Teardown needs it to take the body out of Bullet. Afterwards the
// null pointer turns Build into a no-op and keeps a later Teardown away from the world.
void Rigidbody::WorldDestroyed() {
  Teardown();
  world_ = nullptr;
}

// The order matters: read the velocities while the body exists, take it out of the world, delete
// it, and only then delete the shape it points to.
void Rigidbody::Teardown() {
  if (body_) {
    pendingVelocity_ = ToGlm(body_->getLinearVelocity());
    pendingAngular_ = ToGlm(body_->getAngularVelocity());
    if (world_) PhysicsNative::RemoveObject(*world_, body_.get());
  }
  body_.reset();
  shape_.reset();
  shapeColliders_.clear();
  if (world_) world_->Remove(this);
}

// The body's frame sits at the centre of mass with the object's rotation.
static btTransform BodyFrame(const Transform& t, glm::vec3 com) {
  return ToBt(t.TransformPoint(com), t.Rotation());
}

// Replaces the Bullet body and shape from the current transform and colliders, carrying the
// velocities over through the pending fields.
void Rigidbody::Build() {
  if (!world_) return;
  const bool rebuilding = body_ != nullptr;
  if (rebuilding) {
    pendingVelocity_ = ToGlm(body_->getLinearVelocity());
    pendingAngular_ = ToGlm(body_->getAngularVelocity());
    PhysicsNative::RemoveObject(*world_, body_.get());
    body_.reset();
  }
  Transform& t = transform();
  const btTransform frame = BodyFrame(t, centerOfMass_);
  // Turns world poses into offsets from the centre of mass. With an unrotated, unscaled object at
  // (0, 2, 0) and a centre of mass of (0, -0.5, 0), the frame sits at y 1.5, so a collider centred
  // on the object gets the child offset (0, 0.5, 0).
  const btTransform toBody = frame.inverse();
  auto* compound = new btCompoundShape(true, 4);
  shape_ = ShapePtr(compound);
  shapeColliders_.clear();
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
    if (c->AttachedRigidbody() != this || c->IsTrigger() || !c->IsActiveAndEnabled() || c->OwnsObject())
      continue;
    const Transform& ct = c->transform();
    const btTransform child = ToBt(ct.TransformPoint(c->Center()), ct.Rotation());
    // The compound takes over the released shape and deletes it along with itself. The collider is
    // pushed at the same index as its child, so a child number from Bullet can be mapped back.
    compound->addChildShape(toBody * child, c->CreateShape(ct.LossyScale()).release());
    shapeColliders_.push_back(c);
  }
  if (!proxy_) proxy_ = std::make_unique<PhysicsProxy>();
  proxy_->body = this;
  // SyncToPhysics compares this stored layer with the object's and rebuilds when they differ.
  proxy_->layer = gameObject().Layer();
  btVector3 inertia(0, 0, 0);
  body_ = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, compound, inertia));
  body_->setUserPointer(proxy_.get());
  body_->setWorldTransform(frame);
  // Bullet works out a kinematic body's velocity from the interpolation pose to the world pose, so
  // both start equal and the new body shows no false motion.
  body_->setInterpolationWorldTransform(frame);
  body_->setFriction(0.6f);
  body_->setRestitution(0.0f);
  body_->setSleepingThresholds(0.15f, 0.15f);
  // Mass and flags are set before the body is added, since Bullet treats static, kinematic and
  // dynamic bodies differently on adding. Gravity comes after, since adding can set the world's
  // gravity on the body.
  UpdateMassProps();
  ApplyFactors();
  PhysicsNative::AddObject(*world_, body_.get(), proxy_->layer);
  UseGravity(useGravity_);
  body_->setLinearVelocity(kinematic_ ? btVector3(0, 0, 0) : ToBt(pendingVelocity_));
  body_->setAngularVelocity(kinematic_ ? btVector3(0, 0, 0) : ToBt(pendingAngular_));
  pendingVelocity_ = pendingAngular_ = glm::vec3(0.0f);
  shapeDirty_ = false;
  // The body was just placed from this version, so the next sync does not take it for an outside
  // move.
  writtenVersion_ = t.Version();
}

void Rigidbody::UpdateMassProps() {
  if (!body_) return;
  if (kinematic_) {
    body_->setCollisionFlags((body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                             ~btCollisionObject::CF_STATIC_OBJECT);
    // A kinematic body must never fall asleep, or Bullet would stop following its pose.
    body_->setActivationState(DISABLE_DEACTIVATION);
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    body_->setCollisionFlags(body_->getCollisionFlags() &
                             ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
    // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so the state has to be
    // forced.
    if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    // Zero mass means an immovable body to Bullet, so tiny masses are raised to 1e-4.
    const float m = std::max(mass_, 1e-4f);
    btVector3 inertia(0.4f * m, 0.4f * m, 0.4f * m);  // a body without colliders: a unit-ish sphere
    if (shape_ && static_cast<btCompoundShape*>(shape_.get())->getNumChildShapes() > 0)
      shape_->calculateLocalInertia(m, inertia);
    body_->setMassProps(m, inertia);
    body_->activate(true);
  }
  // setMassProps changes only the local inertia; the world-space tensor is cached and needs this
  // refresh.
  body_->updateInertiaTensor();
}

void Rigidbody::ApplyFactors() {
  if (!body_) return;
  // A frozen axis gets factor 0 and a free one 1: mask 10 (X 2 + Z 8) gives the linear factor (0,
  // 1, 0).
  const auto free = [&](int bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  body_->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
  body_->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
}

void Rigidbody::Mass(float kg) {
  if (!std::isfinite(kg) || !(kg > 0.0f)) {
    Log::Warning("Rigidbody '{}': mass {} is not a positive finite number; kept {}", gameObject().Name(), kg,
                 mass_);
    return;
  }
  mass_ = kg;
  UpdateMassProps();
}

// The body's frame sits at this point, so every child offset changes with it. The rebuild waits
// for the next SyncToPhysics, and until then a live body reports the old centre.
void Rigidbody::CenterOfMass(glm::vec3 local) {
  centerOfMass_ = local;
  shapeDirty_ = true;
}

// The body leaves the world while its flags change and is added again under its new kind.
// Velocities and any waiting move target are dropped in both directions.
void Rigidbody::IsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  hasMoveTarget_ = false;
  if (!body_ || !world_) return;
  PhysicsNative::RemoveObject(*world_, body_.get());
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  UpdateMassProps();
  PhysicsNative::AddObject(*world_, body_.get(), proxy_->layer);
  UseGravity(useGravity_);
}

void Rigidbody::UseGravity(bool use) {
  useGravity_ = use;
  if (!body_ || !world_) return;
  // The flag stops Bullet from putting the world's gravity back on this body when that gravity is
  // set.
  body_->setFlags(use ? body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                      : body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_->setGravity(use && !kinematic_ ? ToBt(world_->Gravity()) : btVector3(0, 0, 0));
}

void Rigidbody::Constraints(int mask) {
  constraints_ = mask & RigidbodyConstraints::FreezeAll;
  ApplyFactors();
  if (body_) {
    // Frozen axes also stop moving at once.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
  }
}

glm::vec3 Rigidbody::Velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::Velocity(glm::vec3 v) {
  if (!body_) {
    pendingVelocity_ = v;
    return;
  }
  // Motion along frozen axes is dropped: (3, 1, 0) with X frozen becomes (0, 1, 0).
  body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
  body_->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngular_;
}

void Rigidbody::AngularVelocity(glm::vec3 w) {
  if (!body_) {
    pendingAngular_ = w;
    return;
  }
  body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
  body_->activate(true);
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
  return body_ ? ToGlm(body_->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass_);
}

glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
  if (!body_) return pendingVelocity_;
  // Adds the spin's share, angular velocity cross offset: a body turning at (0, 2, 0) moves a
  // point 3 along +x from its centre at (0, 0, -6).
  return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// Multiplying by the mass cancels Bullet's division by it: a VelocityChange of 3 on 5 kg becomes
// an impulse of 15, which again changes the velocity by 3.
glm::vec3 Rigidbody::ModeToForce(glm::vec3 v, ForceMode mode) const {
  switch (mode) {
    case ForceMode::Acceleration:
      return v * mass_;
    case ForceMode::VelocityChange:
      return v * mass_;
    default:
      return v;
  }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!body_ || kinematic_) return;
  body_->activate(true);
  const btVector3 f = ToBt(ModeToForce(force, mode));
  // Impulses change the velocity at once, while forces add up until Bullet's step integrates them.
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
    body_->applyCentralImpulse(f);
  else
    body_->applyCentralForce(f);
}

void Rigidbody::AddRelativeForce(glm::vec3 localForce, ForceMode mode) {
  AddForce(transform().TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (!body_ || kinematic_) return;
  body_->activate(true);
  const btVector3 f = ToBt(ModeToForce(force, mode));
  // Bullet expects the lever arm from the centre of mass in world axes, not a world point.
  const btVector3 rel = ToBt(worldPoint) - body_->getCenterOfMassPosition();
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
    body_->applyImpulse(f, rel);
  else
    body_->applyForce(f, rel);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!body_ || kinematic_) return;
  body_->activate(true);
  btVector3 t = ToBt(torque);
  // Rotation resists by inertia, not mass, so ModeToForce cannot serve here; the world inertia
  // tensor cancels Bullet's own multiplication by its inverse.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
    t = body_->getInvInertiaTensorWorld().inverse() * t;  // an angular acceleration, whatever the inertia
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
    body_->applyTorqueImpulse(t);
  else
    body_->applyTorque(t);
}

void Rigidbody::AddRelativeTorque(glm::vec3 localTorque, ForceMode mode) {
  AddTorque(transform().TransformDirection(localTorque), mode);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
  if (!body_ || kinematic_) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_) body_->activate(true);
}

void Rigidbody::MovePosition(glm::vec3 position) {
  // The first of the two move calls takes the missing half from the transform, so MovePosition and
  // MoveRotation combine in either order.
  if (!hasMoveTarget_) moveRotation_ = transform().Rotation();
  movePosition_ = position;
  hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
  if (!hasMoveTarget_) movePosition_ = transform().Position();
  moveRotation_ = rotation;
  hasMoveTarget_ = true;
}

void Rigidbody::SyncToPhysics() {
  if (!world_ || !IsActiveAndEnabled()) return;
  // The body is tested before proxy_ is read, because Build creates the proxy. After this line
  // body_ is set.
  if (shapeDirty_ || !body_ || proxy_->layer != gameObject().Layer()) Build();
  Transform& t = transform();
  if (kinematic_) {
    if (hasMoveTarget_) t.SetPositionAndRotation(movePosition_, moveRotation_);
    hasMoveTarget_ = false;
    // Bullet derives the velocity that contacts see from the last pose to this one.
    body_->setWorldTransform(BodyFrame(t, centerOfMass_));
    writtenVersion_ = t.Version();
  } else if (t.Version() != writtenVersion_) {
    // Other code moved the object, so the body jumps there with its velocity kept. The
    // interpolation pose jumps too, and a sleeping body wakes.
    body_->setWorldTransform(BodyFrame(t, centerOfMass_));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->activate(true);
    writtenVersion_ = t.Version();
  }
}

void Rigidbody::ApplyDrag(float dt) {
  if (!body_ || kinematic_ || !body_->isActive()) return;
  // The clamp keeps strong drag from reversing the motion: drag 0.5 at dt 0.02 keeps 0.99 of the
  // velocity, and drag 60 would give -0.2 but stops the body.
  body_->setLinearVelocity(body_->getLinearVelocity() * std::max(0.0f, 1.0f - drag_ * dt));
  body_->setAngularVelocity(body_->getAngularVelocity() * std::max(0.0f, 1.0f - angularDrag_ * dt));
}

void Rigidbody::SyncFromPhysics() {
  if (!body_ || kinematic_ || !body_->isActive() || !IsActiveAndEnabled()) return;
  Transform& t = transform();
  // The offset includes the object's scale but not its rotation. With a centre of mass of (0,
  // -0.5, 0) and scale 2 it is (0, -1, 0), so an unrotated body frame at y 4 puts the object at y
  // 5.
  const glm::vec3 comOffsetLocal =
      glm::inverse(t.Rotation()) * (t.TransformPoint(centerOfMass_) - t.Position());
  const btTransform& frame = body_->getWorldTransform();
  const glm::quat rotation = glm::normalize(ToGlm(frame.getRotation()));
  t.SetPositionAndRotation(ToGlm(frame.getOrigin()) - rotation * comOffsetLocal, rotation);
  // Without this the next sync would take the write for an outside move and wake the body on every
  // step.
  writtenVersion_ = t.Version();
}

}  // namespace platform
