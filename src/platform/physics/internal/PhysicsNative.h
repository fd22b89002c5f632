#pragma once
// The physics module's own view of the Bullet world behind PhysicsWorld: what each Bullet
// object's user pointer holds, and the calls its components make to add and find objects.
// Code outside src/platform/physics goes through PhysicsWorld's queries instead.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/physics/PhysicsWorld.h"

namespace platform {

// What Bullet's user pointer of each collision object points at.
struct PhysicsProxy {
  Rigidbody* body = nullptr;     // the body a compound belongs to (or a trigger rides with)
  Collider* collider = nullptr;  // the lone collider of a static object or a trigger
  int layer = 0;
  bool trigger = false;
};

struct PhysicsNative {
  static btDiscreteDynamicsWorld& World(PhysicsWorld& world);
  static void AddObject(PhysicsWorld& world, btCollisionObject* object, int layer);
  static void RemoveObject(PhysicsWorld& world, btCollisionObject* object);
  static const PhysicsProxy* ProxyOf(const btCollisionObject* object) {
    return static_cast<const PhysicsProxy*>(object->getUserPointer());
  }
  // The collider a ray or contact touched (childIndex: the compound child, or -1).
  static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
  // The body it belongs to, or null. A lone collider's answer comes from its own handle, so a
  // query between a body's destruction and the next step never names the destroyed body.
  static Rigidbody* BodyOf(const btCollisionObject* object);
  // Whether a query on these layers, with this trigger choice and passing through `ignore`, sees it.
  static bool Accepts(const PhysicsWorld& world, const btCollisionObject* object, uint32_t layerMask,
                      QueryTriggerInteraction triggers, const Rigidbody* ignore);
};

}  // namespace platform
