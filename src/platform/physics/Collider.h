#pragma once
// Base of every collider. A collider under a rigid body (on its object or a child) is part
// of that body's shape; any other collider is static. A trigger is its own collision
// object that only reports overlaps; a trigger under a rigid body rides with that body and
// counts for it. The collider takes its object's layer (and tag, read from the object).
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ShapePtr.h"

class btCollisionObject;
class btCollisionShape;

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct PhysicsProxy;

class Collider : public Component {
 public:
  Collider();
  Collider(const Collider& other);
  Collider& operator=(const Collider&) = delete;
  ~Collider() override;

  bool IsTrigger() const { return trigger_; }
  void IsTrigger(bool trigger);
  glm::vec3 Center() const { return center_; }  // offset in the object's local space
  void Center(glm::vec3 center);
  // The body this collider belongs to, or null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  // A new Bullet shape for the object's current scale (centre offset excluded).
  virtual ShapePtr CreateShape(glm::vec3 scale) const = 0;
  // Whether this shape may move with a body (a triangle mesh cannot).
  virtual bool CanBeDynamic() const { return true; }

  void OnEnable() override;
  void OnDisable() override;

  // Engine-internal.
  void Attach(Rigidbody* body);  // called when a body above appears or leaves
  void SyncToPhysics();          // moves a lone collision object to the transform
  btCollisionObject* Object() const { return object_.get(); }
  bool OwnsObject() const { return object_ != nullptr; }
  void WorldDestroyed();  // the world goes first: drop every Bullet object

 protected:
  // Subclasses call this when a size changes.
  void ShapeChanged();

 private:
  void BuildObject();
  void DropObject();

  bool trigger_ = false;
  glm::vec3 center_{0.0f};
  Ref<Rigidbody> attached_;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCollisionObject> object_;
  ShapePtr shape_;
  std::unique_ptr<PhysicsProxy> proxy_;
  uint64_t syncedVersion_ = ~0ull;
  int syncedLayer_ = -1;
  glm::vec3 syncedScale_{1.0f};
};

}  // namespace platform
