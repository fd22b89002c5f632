#pragma once
// The engine's physics world (a per-engine service on Bullet): rigid bodies, colliders,
// triggers, ray casts, the layer collision matrix, wheel colliders and water volumes.
// It steps in the PhysicsStep phase at the fixed step and calls the trigger callbacks
// (OnTriggerEnter/Stay/Exit) in PostPhysics, on the components of both sides.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;
class WheelCollider;
class WaterVolume;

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

  // Shape casts: a sphere or a capsule (the centres of its end caps) moved up to maxDistance
  // along `direction`. A hit reports where the shape touches (point, the surface normal there)
  // and how far it travelled first (distance). A shape that starts inside a collider hits it
  // at distance 0 (normal pointing out of it) when the move goes deeper, and leaves it freely
  // otherwise. Colliders of `ignore` (the caster's own body) are never hit.
  bool SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                  float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers(),
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                  const Rigidbody* ignore = nullptr);
  // Every collider the sphere meets, once each, nearest first.
  std::vector<RaycastHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float maxDistance = kInfinity,
                                        uint32_t layerMask = DefaultRaycastLayers(),
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                        const Rigidbody* ignore = nullptr);
  bool CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, RaycastHit& hit,
                   float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers(),
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                   const Rigidbody* ignore = nullptr);
  std::vector<RaycastHit> CapsuleCastAll(
      glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction, float maxDistance = kInfinity,
      uint32_t layerMask = DefaultRaycastLayers(),
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
      const Rigidbody* ignore = nullptr);

  // Overlaps: every collider the shape overlaps, once each, deepest first. `normal` is the way
  // out for the query shape, `distance` how deep it sits, `point` the deepest contact on the
  // collider. Touching without overlap does not count.
  std::vector<RaycastHit> OverlapSphere(glm::vec3 center, float radius,
                                        uint32_t layerMask = DefaultRaycastLayers(),
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                        const Rigidbody* ignore = nullptr);
  std::vector<RaycastHit> OverlapCapsule(
      glm::vec3 point1, glm::vec3 point2, float radius, uint32_t layerMask = DefaultRaycastLayers(),
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
      const Rigidbody* ignore = nullptr);
  std::vector<RaycastHit> OverlapBox(glm::vec3 center, glm::vec3 halfExtents,
                                     glm::quat rotation = glm::quat(1, 0, 0, 0),
                                     uint32_t layerMask = DefaultRaycastLayers(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                     const Rigidbody* ignore = nullptr);

  // One fixed step: sync moved objects, wheels and water, Bullet, write poses back.
  void Step(float dt);
  // Calls the trigger callbacks found by the last step.
  void DispatchTriggers();
  // Steps run so far (for tests and the bench).
  int StepCount() const { return steps_; }

  // Engine-internal registration, called by the components themselves.
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(WheelCollider* wheel);
  void Remove(WheelCollider* wheel);
  void Add(WaterVolume* water);
  void Remove(WaterVolume* water);
  const std::vector<WaterVolume*>& WaterVolumes() const { return waters_; }

 private:
  struct Pair {
    Collider* trigger;
    Collider* other;
  };
  void CollectTriggerPairs();
  static uint64_t PairKey(const Collider* a, const Collider* b);

  friend struct PhysicsNative;  // the module's own components reach the Bullet world through it
  struct Native;                // the Bullet world with its configuration, dispatcher, broadphase and solver
  std::unique_ptr<Native> native_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  uint32_t matrix_[32];
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<WheelCollider*> wheels_;
  std::vector<WaterVolume*> waters_;
  std::unordered_map<uint64_t, Pair> overlaps_;  // pairs overlapping after the last step
  std::unordered_map<uint64_t, Pair> previous_;  // the step before
  std::vector<Pair> entered_, stayed_, exited_;
  int stepSystem_ = -1;
  int triggerSystem_ = -1;
  int steps_ = 0;
};

}  // namespace platform
