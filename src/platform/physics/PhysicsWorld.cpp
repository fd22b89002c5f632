/*
 * Runs the Bullet world for the registered bodies, colliders, wheels and water volumes, and
 * answers ray queries against it. Step pushes component state into Bullet, simulates, reads the
 * bodies back and compares the trigger overlaps with those of the step before. DispatchTriggers
 * later turns the resulting entered, stayed and exited lists into component callbacks. Collision
 * objects lead back to components through the PhysicsProxy in their user pointer, which the
 * filters, rays and trigger pairs all rely on. The component lists hold raw pointers, so a
 * component must be removed before it dies.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WaterVolume.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsNative.h"

namespace platform {
namespace {

const PhysicsProxy* ProxyOf(const btCollisionObject* object) { return PhysicsNative::ProxyOf(object); }

// Broadphase filter: the layer matrix, and no pairs that could never matter (two static
// objects, a body with its own trigger, triggers with nothing that moves).
struct LayerFilter : btOverlapFilterCallback {
  const uint32_t* matrix = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // This callback replaces Bullet's own group and mask test, so it has to repeat it. Both
    // directions must agree: each object's layer bit has to be in the other's mask.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    const PhysicsProxy* pa = ProxyOf(oa);
    const PhysicsProxy* pb = ProxyOf(ob);
    if (!pa || !pb) return true;  // objects of Bullet's own (the bench's vehicles)
    // A trigger's proxy also names the body it rides with, so this drops a body against its own
    // triggers and those triggers against each other.
    if (pa->body && pa->body == pb->body) return false;
    // With no body on either side nothing here can move by simulation, so a static trigger never
    // reports a static collider.
    if (!pa->body && !pb->body) return false;
    return true;
  }
};

// Collects ray hits that pass the layer mask, trigger choice and ignored body.
struct RayCollector : btCollisionWorld::RayResultCallback {
  const PhysicsWorld* world = nullptr;
  std::function<bool(const btCollisionObject*)> accept;
  bool closestOnly = true;
  btVector3 from, to;
  struct Hit {
    const btCollisionObject* object;
    int child;
    btScalar fraction;
    btVector3 normal;
  };
  std::vector<Hit> hits;  // every hit (closestOnly false)
  Hit closest{};          // the nearest so far (closestOnly), kept out of the heap: rays run per frame
  bool found = false;

  // Overrides the default group and mask check, so the accept function alone decides which objects
  // a ray tests.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return accept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // For a compound shape Bullet reports part -1 and puts the child's index in m_triangleIndex.
    // For a triangle mesh the same field holds a triangle number, which must not be taken for a
    // child, so child stays -1 there.
    int child = -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1)
      child = r.m_localShapeInfo->m_triangleIndex;
    const Hit hit{r.m_collisionObject, child, r.m_hitFraction, normal};
    if (closestOnly) {
      closest = hit;
      found = true;
      m_closestHitFraction = r.m_hitFraction;
    } else {
      hits.push_back(hit);
    }
    m_collisionObject = r.m_collisionObject;
    // Bullet cuts the ray at the returned fraction. Returning the hit's own fraction means later
    // hits can only be nearer, so the last one stored is the closest. When every hit is wanted,
    // m_closestHitFraction is left at its starting 1, and nothing beyond a hit is cut off.
    return closestOnly ? r.m_hitFraction : m_closestHitFraction;
  }
};

}  // namespace

struct PhysicsWorld::Native {
  // Declaration order matters: the world holds pointers to the members above it, so it is built
  // last and destroyed first.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LayerFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

btDiscreteDynamicsWorld& PhysicsNative::World(PhysicsWorld& world) { return world.native_->world; }

PhysicsWorld::PhysicsWorld() : native_(std::make_unique<Native>()) {
  // All bits set: at the start each layer collides with every layer.
  std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
  native_->filter.matrix = matrix_;
  native_->world.getPairCache()->setOverlapFilterCallback(&native_->filter);
  native_->world.setGravity(ToBt(gravity_));
  // Without an engine no systems are registered, and stepping and trigger dispatch happen only
  // when called directly. The ids are kept so the destructor can remove both systems, whose
  // lambdas capture this.
  if (Engine::Exists()) {
    Engine& engine = Engine::Current();
    stepSystem_ = engine.AddSystem(LoopPhase::PhysicsStep, [this] { Step(Time::FixedDeltaTime()); });
    triggerSystem_ = engine.AddSystem(LoopPhase::PostPhysics, [this] { DispatchTriggers(); });
  }
}

// native_ is still alive in this body, so components can take their objects out of the Bullet
// world before it is destroyed. The loops walk copies, so a component that unregisters itself
// meanwhile cannot upset the iteration.
PhysicsWorld::~PhysicsWorld() {
  if (Engine::Exists()) {
    if (stepSystem_ >= 0) Engine::Current().RemoveSystem(stepSystem_);
    if (triggerSystem_ >= 0) Engine::Current().RemoveSystem(triggerSystem_);
  }
  // Components outliving the world let go of their Bullet objects now.
  for (WheelCollider* wheel : std::vector<WheelCollider*>(wheels_)) wheel->WorldDestroyed();
  for (WaterVolume* water : std::vector<WaterVolume*>(waters_)) water->WorldDestroyed();
  for (Collider* collider : std::vector<Collider*>(colliders_)) collider->WorldDestroyed();
  for (Rigidbody* body : std::vector<Rigidbody*>(bodies_)) body->WorldDestroyed();
}

void PhysicsWorld::Gravity(glm::vec3 gravity) {
  gravity_ = gravity;
  native_->world.setGravity(ToBt(gravity));
  // Bullet stores gravity per body, and the world call above skips sleeping ones, so each body
  // also has its own setting written back to it.
  for (Rigidbody* body : bodies_) body->UseGravity(body->UseGravity());
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Layer numbers wrap into 0..31, so 33 means layer 1. Both rows are changed below to keep the
  // matrix symmetric, because the broadphase test needs both directions to agree.
  a &= 31;
  b &= 31;
  if (ignore) {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
  // Re-filter every object so the change applies to pairs that already exist.
  btCollisionObjectArray& objects = native_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
    const PhysicsProxy* p = ProxyOf(objects[i]);
    if (!proxy || !p) continue;
    proxy->m_collisionFilterMask = int(matrix_[p->layer & 31]);
    native_->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
        proxy, native_->world.getDispatcher());
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  return !(matrix_[a & 31] & (1u << (b & 31)));
}

uint32_t PhysicsWorld::DefaultRaycastLayers() {
  const int ignore = Layers::NameToLayer("Ignore Raycast");
  // Every layer but one. If the name is unknown, layer 2 is left out, giving the mask 0xFFFFFFFB.
  return ~(1u << (ignore >= 0 ? ignore : 2));
}

void PhysicsNative::AddObject(PhysicsWorld& world, btCollisionObject* object, int layer) {
  const int group = int(1u << (layer & 31));
  const int mask = int(world.CollisionMask(layer));
  // Rigid bodies need Bullet's own add and remove calls, which also handle their gravity and the
  // list of bodies to simulate. upcast gives null for a plain collision object.
  if (auto* body = btRigidBody::upcast(object))
    World(world).addRigidBody(body, group, mask);
  else
    World(world).addCollisionObject(object, group, mask);
}

void PhysicsNative::RemoveObject(PhysicsWorld& world, btCollisionObject* object) {
  if (auto* body = btRigidBody::upcast(object))
    World(world).removeRigidBody(body);
  else
    World(world).removeCollisionObject(object);
}

// A second registration of the same item is ignored, so Step never handles a component twice.
// Erase keeps the order of the rest and does nothing when the item is absent.
template <class T>
static void AddUnique(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
static void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void PhysicsWorld::Add(Rigidbody* body) { AddUnique(bodies_, body); }
void PhysicsWorld::Remove(Rigidbody* body) { Erase(bodies_, body); }
void PhysicsWorld::Add(WheelCollider* wheel) { AddUnique(wheels_, wheel); }
void PhysicsWorld::Remove(WheelCollider* wheel) { Erase(wheels_, wheel); }
void PhysicsWorld::Add(WaterVolume* water) { AddUnique(waters_, water); }
void PhysicsWorld::Remove(WaterVolume* water) { Erase(waters_, water); }
void PhysicsWorld::Add(Collider* collider) { AddUnique(colliders_, collider); }

void PhysicsWorld::Remove(Collider* collider) {
  Erase(colliders_, collider);
  // A collider that goes away mid-overlap is forgotten without callbacks.
  for (auto* pairs : {&overlaps_, &previous_})
    std::erase_if(
        *pairs, [&](const auto& kv) { return kv.second.trigger == collider || kv.second.other == collider; });
  for (auto* list : {&entered_, &stayed_, &exited_})
    std::erase_if(*list, [&](const Pair& p) { return p.trigger == collider || p.other == collider; });
}

// An object with its own collider answers directly. A body's object has no collider in its proxy,
// so the child index is looked up in ShapeColliders, which must keep the order of the compound's
// children. With three colliders, child 1 gives the second; -1 or an index past the end gives the
// first. The result is null when the body has no colliders or the reference is empty.
Collider* PhysicsNative::ColliderOf(const btCollisionObject* object, int childIndex) {
  const PhysicsProxy* proxy = ProxyOf(object);
  if (!proxy) return nullptr;
  if (proxy->collider) return proxy->collider;
  if (!proxy->body) return nullptr;
  const std::vector<Ref<Collider>>& shape = proxy->body->ShapeColliders();
  if (shape.empty()) return nullptr;
  return (childIndex >= 0 && childIndex < int(shape.size()) ? shape[childIndex] : shape.front()).Get();
}

bool PhysicsNative::Accepts(const PhysicsWorld& world, const btCollisionObject* object, uint32_t layerMask,
                            QueryTriggerInteraction triggers, const Rigidbody* ignore) {
  const PhysicsProxy* proxy = ProxyOf(object);
  if (!proxy) return false;
  if (!(layerMask & (1u << (proxy->layer & 31)))) return false;
  // This also skips triggers that ride with the ignored body, since their proxies name it too.
  if (ignore && proxy->body == ignore) return false;
  if (proxy->trigger) {
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    if (triggers == QueryTriggerInteraction::UseGlobal && !world.queriesHitTriggers) return false;
  }
  return true;
}

Rigidbody* PhysicsNative::BodyOf(const btCollisionObject* object) {
  const PhysicsProxy* proxy = ProxyOf(object);
  if (!proxy) return nullptr;
  // For a collider's own object the live attachment is asked, because proxy->body is only a copy
  // taken when the object was built and can lag until the next sync.
  return proxy->collider ? proxy->collider->AttachedRigidbody() : proxy->body;
}

static RaycastHit MakeHit(const btCollisionObject* object, int child, glm::vec3 origin, glm::vec3 dir,
                          float length, btScalar fraction, const btVector3& normal) {
  RaycastHit hit;
  hit.collider = PhysicsNative::ColliderOf(object, child);
  hit.rigidbody = PhysicsNative::BodyOf(object);
  // Bullet gives the hit as a fraction of the ray: 0.25 on a 40 m ray is 10 m. dir must have unit
  // length for the point to match that distance.
  hit.distance = float(fraction) * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = glm::normalize(ToGlm(normal));
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> result;
  const float len = glm::length(direction);
  // Too short a direction cannot be normalised. The negated comparison also turns away a NaN
  // distance, along with zero and negative ones.
  if (len < 1e-8f || !(maxDistance > 0.0f)) return result;
  const glm::vec3 dir = direction / len;
  // An infinite distance would give an endpoint Bullet cannot use, so it becomes 100,000 units.
  const float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  RayCollector collector;
  collector.closestOnly = false;
  collector.accept = [&](const btCollisionObject* o) {
    return PhysicsNative::Accepts(*this, o, layerMask, triggers, nullptr);
  };
  native_->world.rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
  for (const RayCollector::Hit& h : collector.hits)
    result.push_back(MakeHit(h.object, h.child, origin, dir, length, h.fraction, h.normal));
  // Bullet reports hits in the order its broadphase visits objects, not by distance.
  std::sort(result.begin(), result.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return result;
}

// What a closest-hit ray accepts, gathered so the filter lambda captures a single reference.
struct RayFilter {
  const PhysicsWorld* world;
  uint32_t layerMask;
  QueryTriggerInteraction triggers;
  const Rigidbody* ignore;
  bool Accepts(const btCollisionObject* o) const {
    return PhysicsNative::Accepts(*world, o, layerMask, triggers, ignore);
  }
};

// `accept` should capture one reference at most, so the std::function holding it stays off the heap.
static bool ClosestRay(btDiscreteDynamicsWorld& world, std::function<bool(const btCollisionObject*)> accept,
                       glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit) {
  const float len = glm::length(direction);
  if (len < 1e-8f || !(maxDistance > 0.0f)) return false;
  const glm::vec3 dir = direction / len;
  const float length = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  RayCollector collector;
  collector.accept = std::move(accept);
  world.rayTest(ToBt(origin), ToBt(origin + dir * length), collector);
  if (!collector.found) return false;
  const RayCollector::Hit& h = collector.closest;
  hit = MakeHit(h.object, h.child, origin, dir, length, h.fraction, h.normal);
  return true;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
  // The lambda refers to this local, which is fine because ClosestRay finishes with the filter
  // before it returns.
  const RayFilter filter{this, layerMask, triggers, nullptr};
  return ClosestRay(
      native_->world, [&filter](const btCollisionObject* o) { return filter.Accepts(o); }, origin, direction,
      maxDistance, hit);
}

bool PhysicsWorld::RaycastIgnoring(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                   uint32_t layerMask, const Rigidbody* ignore, RaycastHit& hit) {
  // Triggers are left out here whatever queriesHitTriggers says.
  const RayFilter filter{this, layerMask, QueryTriggerInteraction::Ignore, ignore};
  return ClosestRay(
      native_->world, [&filter](const btCollisionObject* o) { return filter.Accepts(o); }, origin, direction,
      maxDistance, hit);
}

void PhysicsWorld::Step(float dt) {
  // Also rejects a NaN step.
  if (!(dt > 0.0f)) return;
  for (Rigidbody* body : bodies_) body->SyncToPhysics();
  for (Collider* collider : colliders_) collider->SyncToPhysics();
  // Refreshes the broadphase bounds after the transforms were pushed, so rays cast before
  // stepSimulation find moved objects at their new place. Wheels, water and drag come before the
  // simulation so that forces they add count in this same step.
  native_->world.updateAabbs();
  for (WheelCollider* wheel : wheels_) wheel->Simulate(dt);
  for (WaterVolume* water : waters_) water->Apply(dt, bodies_);
  for (Rigidbody* body : bodies_) body->ApplyDrag(dt);
  // With 0 substeps Bullet advances exactly once by dt, with no accumulated time and no
  // interpolation. The caller is responsible for a steady dt.
  native_->world.stepSimulation(dt, 0, dt);
  for (Rigidbody* body : bodies_) body->SyncFromPhysics();
  CollectTriggerPairs();
  ++steps_;
}

uint64_t PhysicsWorld::PairKey(const Collider* a, const Collider* b) {
  // Ordering the pointers gives (a, b) and (b, a) the same key, so a pair is recognised even when
  // Bullet swaps its two objects between steps. Only one hash is multiplied, so the two do not
  // play equal parts in the key.
  if (a > b) std::swap(a, b);
  const uint64_t ha = std::hash<const void*>{}(a);
  const uint64_t hb = std::hash<const void*>{}(b);
  return ha * 0x9E3779B97F4A7C15ull ^ hb;
}

void PhysicsWorld::CollectTriggerPairs() {
  // The last step's overlaps become previous_, and the older map is emptied for reuse.
  previous_.swap(overlaps_);
  overlaps_.clear();
  btDispatcher* dispatcher = native_->world.getDispatcher();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const PhysicsProxy* pa = ProxyOf(m->getBody0());
    const PhysicsProxy* pb = ProxyOf(m->getBody1());
    if (!pa || !pb || (!pa->trigger && !pb->trigger)) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Bullet keeps contact points while shapes are still slightly apart; only touching or
      // overlapping points count as an overlap.
      if (pt.getDistance() > 0.0f) continue;
      Collider* a = PhysicsNative::ColliderOf(m->getBody0(), pt.m_index0);
      Collider* b = PhysicsNative::ColliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) continue;
      // Puts a trigger first in the pair. When both are triggers the order stays as Bullet gave
      // it. emplace ignores a key already present, so four contact points between the same two
      // colliders still make one pair.
      if (!a->IsTrigger()) std::swap(a, b);
      overlaps_.emplace(PairKey(a, b), Pair{a, b});
    }
  }
  entered_.clear();
  stayed_.clear();
  exited_.clear();
  // If the last step had pairs P and Q and this one has Q and R, then R is entered, Q is stayed
  // and P is exited.
  for (const auto& [key, pair] : overlaps_) (previous_.count(key) ? stayed_ : entered_).push_back(pair);
  for (const auto& [key, pair] : previous_)
    if (!overlaps_.count(key)) exited_.push_back(pair);
}

namespace {

using TriggerCall = void (Component::*)(Collider&);

// Calls the callback on the enabled components of the collider's object and, when the
// collider rides on a body elsewhere in the hierarchy, on the body's object too.
void Notify(Collider& self, Collider& other, TriggerCall call) {
  std::vector<GameObject*> targets{&self.gameObject()};
  // A body on the collider's own object adds no second target, so its components are not called
  // twice.
  if (Rigidbody* body = self.AttachedRigidbody(); body && &body->gameObject() != &self.gameObject())
    targets.push_back(&body->gameObject());
  for (GameObject* go : targets) {
    std::vector<Component*> components;
    for (const auto& c : go->Components()) components.push_back(c.get());
    for (Component* c : components)
      if (c->IsActiveAndEnabled()) (c->*call)(other);
  }
}

}  // namespace

void PhysicsWorld::DispatchTriggers() {
  // Copies: a callback may destroy colliders, which prunes the live lists.
  const auto run = [this](std::vector<Pair>& list, TriggerCall call) {
    const std::vector<Pair> pairs = list;
    for (const Pair& p : pairs) {
      const auto live = [this](Collider* c) {
        // Looks the pointer up without following it, since the collider may already be gone.
        // Disabled colliders are missing from the list as well, so they get no callbacks.
        return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end();
      };
      if (!live(p.trigger) || !live(p.other)) continue;
      Notify(*p.trigger, *p.other, call);
      // Checked again because the first round of callbacks may have removed either collider.
      if (live(p.trigger) && live(p.other)) Notify(*p.other, *p.trigger, call);
    }
    // Emptied so that another dispatch without a new step does not repeat the callbacks.
    list.clear();
  };
  // Each list is copied only when its turn comes, so a collider removed during an enter callback
  // is already pruned from the stay and exit lists.
  run(entered_, &Component::OnTriggerEnter);
  run(stayed_, &Component::OnTriggerStay);
  run(exited_, &Component::OnTriggerExit);
}

}  // namespace platform
