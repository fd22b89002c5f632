/*
 * Keeps a collider's Bullet state in step with its component. Attach picks one of two forms: a
 * solid, movable shape under an enabled body has no object here and marks that body's shape dirty,
 * while the rest get their own collision object from BuildObject. Setters go through ShapeChanged
 * back to Attach, and SyncToPhysics carries later transform, layer and scale changes over.
 * DropObject needs world_ to unregister the object, so it must run before world_ is cleared.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsNative.h"

namespace platform {

// Copies settings only: the new collider has no world, body or Bullet object until its own
// OnEnable.
Collider::Collider(const Collider& other)
    : Component(other), trigger_(other.trigger_), center_(other.center_) {}

Collider::Collider() = default;

Collider::~Collider() {
  DropObject();
  if (world_) world_->Remove(this);
}

Rigidbody* Collider::AttachedRigidbody() const { return attached_.Get(); }

static Rigidbody* EnabledBodyAbove(const GameObject& go) {
  Rigidbody* body = go.GetComponentInParent<Rigidbody>();
  // A disabled body counts as no body, so a collider under it is built as a static object.
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() {
  world_ = &Service<PhysicsWorld>();
  world_->Add(this);
  attached_ = nullptr;
  Attach(EnabledBodyAbove(gameObject()));
}

void Collider::OnDisable() {
  DropObject();
  if (Rigidbody* body = attached_.Get()) body->MarkShapeDirty();
  attached_ = nullptr;
  if (world_) world_->Remove(this);
}

void Collider::WorldDestroyed() {
  DropObject();
  world_ = nullptr;
  attached_ = nullptr;
}

void Collider::Attach(Rigidbody* body) {
  // Passing the body that is already attached is the refresh path of ShapeChanged: that body is
  // marked dirty, or the lone object is rebuilt.
  if (Rigidbody* before = attached_.Get()) before->MarkShapeDirty();
  attached_ = body;
  DropObject();
  const bool joinsBody = body && !trigger_ && CanBeDynamic();
  if (body && !trigger_ && !CanBeDynamic())
    Log::Warning("Collider on '{}': a triangle mesh or height field cannot move with a body; it stays static",
                 gameObject().Name());
  if (joinsBody)
    body->MarkShapeDirty();
  else if (world_ && IsActiveAndEnabled())
    BuildObject();
}

void Collider::IsTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::Center(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (!world_ || !IsActiveAndEnabled()) return;
  Attach(attached_.Get());
}

void Collider::BuildObject() {
  if (!world_) return;
  DropObject();
  const Transform& t = transform();
  const glm::vec3 scale = t.LossyScale();
  ShapePtr shape = CreateShape(scale);
  // The offset is in local units, so it is scaled too: centre (0, 1, 0) under scale (2, 2, 2) sits
  // 2 units from the object's origin.
  if (center_ != glm::vec3(0.0f)) {
    auto* offset = new btCompoundShape(false, 1);
    offset->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(center_ * scale)), shape.release());
    shape = ShapePtr(offset);
  }
  shape_ = std::move(shape);
  if (!proxy_) proxy_ = std::make_unique<PhysicsProxy>();
  proxy_->collider = this;
  proxy_->body = attached_.Get();
  proxy_->trigger = trigger_;
  proxy_->layer = gameObject().Layer();
  object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(shape_.get());
  object_->setUserPointer(proxy_.get());
  object_->setWorldTransform(ToBt(t.Position(), t.Rotation()));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (trigger_) {
    // Triggers stay awake so a sleeping body inside one does not read as having left.
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setActivationState(DISABLE_DEACTIVATION);
  }
  object_->setCollisionFlags(flags);
  object_->setFriction(0.8f);
  PhysicsNative::AddObject(*world_, object_.get(), proxy_->layer);
  syncedVersion_ = t.Version();
  syncedLayer_ = proxy_->layer;
  syncedScale_ = scale;
}

void Collider::DropObject() {
  if (object_ && world_) PhysicsNative::RemoveObject(*world_, object_.get());
  // The object goes first because it holds a raw pointer to the shape.
  object_.reset();
  shape_.reset();
}

void Collider::SyncToPhysics() {
  if (!object_) return;
  if (proxy_->body != attached_.Get()) {
    // The body it rode with was destroyed without detaching it (it had left the body's tree).
    Attach(EnabledBodyAbove(gameObject()));
    return;
  }
  const Transform& t = transform();
  // Scale is baked into the shape, and the layer into the broadphase filter when the object is
  // added, so a change in either needs a rebuild. A plain move only needs a new transform.
  if (gameObject().Layer() != syncedLayer_ || t.LossyScale() != syncedScale_) {
    BuildObject();
    return;
  }
  if (t.Version() == syncedVersion_) return;
  object_->setWorldTransform(ToBt(t.Position(), t.Rotation()));
  syncedVersion_ = t.Version();
}

}  // namespace platform
