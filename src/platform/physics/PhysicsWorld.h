#pragma once
// The engine's physics world (a per-engine service on Bullet): rigid bodies, colliders,
// triggers, ray casts, the layer collision matrix, wheel colliders and water volumes.
// It steps in the PhysicsStep phase at the fixed step and calls the trigger callbacks
// (OnTriggerEnter/Stay/Exit) in PostPhysics, on the components of both sides.
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace platform {

class Collider;
class Rigidbody;
class WheelCollider;
class WaterVolume;

// What Bullet's user pointer of each collision object points at.
struct PhysicsProxy {
  Rigidbody* body = nullptr;      // the body a compound belongs to (or a trigger rides with)
  Collider* collider = nullptr;   // the lone collider of a static object or a trigger
  int layer = 0;
  bool trigger = false;
};

class PhysicsWorld {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 Gravity() const { return gravity_; }
  void Gravity(glm::vec3 gravity);

  // Layer collision matrix: by default every layer collides with every layer.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  uint32_t CollisionMask(int layer) const { return matrix_[layer & 31]; }

  // Every layer except "Ignore Raycast" (looked up in the core's Layers, else layer 2).
  static uint32_t DefaultRaycastLayers();
  // Whether rays see triggers when a query says UseGlobal (true by default).
  bool queriesHitTriggers = true;

  // Nearest hit along the ray within maxDistance on the layers of layerMask.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = DefaultRaycastLayers(),
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = DefaultRaycastLayers(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Nearest hit that is not on `ignore` (a wheel's own car); triggers never count.
  bool RaycastIgnoring(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t layerMask,
                       const Rigidbody* ignore, RaycastHit& hit);

  // One fixed step: sync moved objects, wheels and water, Bullet, write poses back.
  void Step(float dt);
  // Calls the trigger callbacks found by the last step.
  void DispatchTriggers();
  // Steps run so far (for tests and the bench).
  int StepCount() const { return steps_; }

  // Engine-internal: the Bullet world for sweeps by the character motor.
  btDiscreteDynamicsWorld* Bullet() { return world_.get(); }
  // Engine-internal registration, called by the components themselves.
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(WheelCollider* wheel);
  void Remove(WheelCollider* wheel);
  void Add(WaterVolume* water);
  void Remove(WaterVolume* water);
  void AddObject(btCollisionObject* object, int layer);
  void RemoveObject(btCollisionObject* object);
  const std::vector<WaterVolume*>& WaterVolumes() const { return waters_; }
  // Resolves the collider a ray or contact touched.
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

 private:
  struct Pair {
    Collider* trigger;
    Collider* other;
  };
  void CollectTriggerPairs();
  static uint64_t PairKey(const Collider* a, const Collider* b);
  bool Accepts(const btCollisionObject* object, uint32_t layerMask, QueryTriggerInteraction triggers,
               const Rigidbody* ignore) const;

  struct BulletParts;  // Bullet's configuration, dispatcher, broadphase and solver
  std::unique_ptr<BulletParts> bullet_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t matrix_[32];
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<WheelCollider*> wheels_;
  std::vector<WaterVolume*> waters_;
  std::unordered_map<uint64_t, Pair> overlaps_;   // pairs overlapping after the last step
  std::unordered_map<uint64_t, Pair> previous_;   // the step before
  std::vector<Pair> entered_, stayed_, exited_;
  int stepSystem_ = -1;
  int triggerSystem_ = -1;
  int steps_ = 0;
};

// Shorthand for the current engine's physics world.
PhysicsWorld& Physics();

}  // namespace platform
