// PhysicsWorld's shape casts and overlaps: a temporary Bullet shape swept through, or tested
// against, the world with the same layer, trigger and ignored-body rules as the rays.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsNative.h"

namespace platform {
namespace {

// Overlaps shallower than this are resting contact, not a shape starting inside a collider.
constexpr float kInsideTolerance = 1e-4f;
// How far an endless cast reaches (Bullet needs an end point).
constexpr float kEndlessReach = 1e5f;

// The filter that casts and overlaps share. It holds the world by reference and is built for one
// query, so it must not outlive the call.
struct QueryRules {
  const PhysicsWorld& world;
  uint32_t layerMask;
  QueryTriggerInteraction triggers;
  const Rigidbody* ignore;
  bool Sees(const btCollisionObject* object) const {
    return PhysicsNative::Accepts(world, object, layerMask, triggers, ignore);
  }
};

// The compound child a query result names, or -1 (triangle meshes report their triangle).
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
  // For a compound child Bullet sets the shape part to -1 and puts the child number in the
  // triangle index: part -1 with index 2 gives child 2, while part 0 with index 57 is a mesh
  // triangle and gives -1.
  return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Turns a Bullet result into the engine's hit, using the child number to find which collider of a
// compound was touched.
RaycastHit HitOn(const btCollisionObject* object, int child, const btVector3& point, const btVector3& normal,
                 float distance) {
  RaycastHit hit;
  hit.collider = PhysicsNative::ColliderOf(object, child);
  hit.rigidbody = PhysicsNative::BodyOf(object);
  hit.point = ToGlm(point);
  const float length = float(normal.length());
  // A normal too short to normalise falls back to straight up, which avoids dividing by zero.
  hit.normal = length > 1e-6f ? ToGlm(normal) / length : glm::vec3(0.0f, 1.0f, 0.0f);
  hit.distance = distance;
  return hit;
}

// Keeps, per collider, the hit that ranks first (smallest `distance`, or largest with `deepest`).
class PerCollider {
 public:
  explicit PerCollider(bool deepest) : deepest_(deepest) {}
  // A compound or a mesh can report many contacts for one collider, and only the best is kept.
  // Results without a collider are dropped, and on a tie the first one stays.
  void Offer(const RaycastHit& hit) {
    if (!hit.collider) return;
    auto [it, added] = best_.try_emplace(hit.collider, hit);
    if (!added && Ranks(hit, it->second)) it->second = hit;
  }
  bool Has(const Collider* collider) const { return best_.count(collider) > 0; }
  // Uses the same ranking as Offer, so overlaps come out deepest first and sweep hits nearest
  // first. Equal distances have no fixed order.
  std::vector<RaycastHit> Sorted() const {
    std::vector<RaycastHit> hits;
    hits.reserve(best_.size());
    for (const auto& [collider, hit] : best_) hits.push_back(hit);
    std::sort(hits.begin(), hits.end(),
              [this](const RaycastHit& a, const RaycastHit& b) { return Ranks(a, b); });
    return hits;
  }

 private:
  bool Ranks(const RaycastHit& a, const RaycastHit& b) const {
    return deepest_ ? a.distance > b.distance : a.distance < b.distance;
  }
  bool deepest_;
  std::unordered_map<const Collider*, RaycastHit> best_;
};

// Contacts of a probe shape that sits still: the way out for the probe and how deep it is.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject& probe, const QueryRules& rules)
      : probe(probe), rules(rules), found(/*deepest=*/true) {}
  // Replaces Bullet's own group and mask test, so the probe needs no collision group of its own.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return rules.Sees(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet's contact distance is negative when shapes overlap, so contacts that merely touch or
    // are still apart are left out.
    if (cp.getDistance() >= 0.0f) return 0;
    // The normal on B points towards A; flip it when the probe is B.
    const bool probeIsA = a->getCollisionObject() == &probe;
    // Bullet may pass the probe as either side, so the other object, normal, point and child index
    // must all be chosen by the same test.
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    const btVector3 out = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    const btVector3& point = probeIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
    // The sign flips so that depth is positive: a contact distance of -0.02 is reported as 0.02.
    found.Offer(HitOn(other, probeIsA ? indexB : indexA, point, out, -float(cp.getDistance())));
    return 0;
  }
  const btCollisionObject& probe;
  const QueryRules& rules;
  PerCollider found;
};

// Hits along a sweep, skipping the colliders the shape starts inside of.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  // startInside is held by reference and must be complete before the sweep starts. The collector's
  // own hits rank by smallest distance.
  SweepCollector(const QueryRules& rules, const PerCollider& startInside, float length, bool closestOnly)
      : rules(rules), startInside(startInside), length(length), closestOnly(closestOnly), found(false) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return rules.Sees(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btCollisionObject* object = r.m_hitCollisionObject;
    const btVector3 normal =
        normalInWorldSpace ? r.m_hitNormalLocal : object->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet's convex results carry the world-space point in m_hitPointLocal.
    const RaycastHit hit = HitOn(object, ChildOf(r.m_localShapeInfo), r.m_hitPointLocal, normal,
                                 float(r.m_hitFraction) * length);
    // Cast has already settled these colliders. Returning the unchanged fraction lets the sweep go
    // on to whatever lies behind them.
    if (startInside.Has(hit.collider)) return m_closestHitFraction;
    found.Offer(hit);
    // Shrinking the fraction lets Bullet skip anything farther away. When all hits are wanted it
    // stays as it was, so a near hit does not hide a far one.
    if (closestOnly) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
    return m_closestHitFraction;
  }
  const QueryRules& rules;
  const PerCollider& startInside;
  float length;
  bool closestOnly;
  PerCollider found;
};

// Tests a still shape through a temporary collision object that is never added to the world. The
// result holds one hit per collider, with the depth in `distance`.
std::vector<RaycastHit> Overlap(btDiscreteDynamicsWorld& world, const btConvexShape& shape,
                                const btTransform& pose, const QueryRules& rules) {
  btCollisionObject probe;
  // Bullet's setter takes a non-const shape, hence the cast; the probe only borrows the shape for
  // this call.
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);
  OverlapCollector collector(probe, rules);
  world.contactTest(&probe, collector);
  return collector.found.Sorted();
}

// Runs in two stages: an overlap test at the start pose decides what happens with colliders the
// shape is already inside, then a sweep finds the rest. Both results are merged by distance.
std::vector<RaycastHit> Cast(btDiscreteDynamicsWorld& world, const btConvexShape& shape,
                             const btTransform& start, glm::vec3 direction, float maxDistance,
                             const QueryRules& rules, bool closestOnly) {
  const float len = glm::length(direction);
  // A direction without length or a distance that is zero, negative or NaN gives no hits, not even
  // for colliders overlapped at the start.
  if (len < 1e-8f || !(maxDistance > 0.0f)) return {};
  const glm::vec3 dir = direction / len;
  const float length = std::isfinite(maxDistance) ? maxDistance : kEndlessReach;

  // Inside a collider already: a move deeper stops at once, a move out of it passes.
  PerCollider inside(/*deepest=*/false);
  std::vector<RaycastHit> result;
  for (const RaycastHit& overlap : Overlap(world, shape, start, rules)) {
    // Contact this shallow is left to the sweep, so a shape resting on a floor can still hit it in
    // the normal way.
    if (overlap.distance <= kInsideTolerance) continue;
    // Recorded whichever way the move goes, so the sweep skips this collider even when the shape
    // is leaving it.
    inside.Offer(overlap);
    // The normal points out of the collider, so a negative product means going deeper. Sliding
    // exactly along the surface gives 0 and passes.
    if (glm::dot(dir, overlap.normal) < 0.0f) {
      RaycastHit stop = overlap;
      // Here `distance` held the depth; in a cast it means the travel before the hit, which is
      // none.
      stop.distance = 0.0f;
      result.push_back(stop);
    }
  }

  // Copying the start pose keeps the rotation, so the shape slides without turning.
  btTransform end = start;
  end.setOrigin(start.getOrigin() + ToBt(dir * length));
  SweepCollector collector(rules, inside, length, closestOnly);
  world.convexSweepTest(&shape, start, end, collector, 0.0f);
  for (const RaycastHit& hit : collector.found.Sorted()) result.push_back(hit);
  // Stability matters for ties at 0: the starting overlaps were added first, deepest first, so the
  // deepest one leads and is the one a closest-only cast keeps.
  std::stable_sort(result.begin(), result.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (closestOnly && result.size() > 1) result.resize(1);
  return result;
}

// A capsule shape along the segment between its two cap centres, and the pose that places it.
struct CapsuleProbe {
  btCapsuleShape shape;
  btTransform pose;
  // Bullet's capsule height is the distance between the cap centres, without the caps. Points at
  // (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2 and a total length of 3.
  CapsuleProbe(glm::vec3 point1, glm::vec3 point2, float radius)
      : shape(std::max(radius, 0.0f), glm::length(point2 - point1)), pose(Pose(point1, point2)) {}
  static btTransform Pose(glm::vec3 point1, glm::vec3 point2) {
    const glm::vec3 axis = point2 - point1;
    const float length = glm::length(axis);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);  // Bullet's capsule runs along +y
    // Points that coincide give no axis; the rotation stays identity and the capsule acts as a
    // sphere.
    if (length > 1e-6f) {
      const glm::vec3 to = axis / length;
      const float d = glm::dot(glm::vec3(0.0f, 1.0f, 0.0f), to);
      // Builds the shortest turn from +y to the axis. For +x, d is 0 and the cross product is (0,
      // 0, -1), which normalises to a 90 degree turn about -z. Near -y both parts vanish and
      // cannot be normalised, so a half turn about x is used.
      rotation = d < -0.9999f
                     ? glm::quat(0.0f, 1.0f, 0.0f, 0.0f)
                     : glm::normalize(glm::quat(1.0f + d, glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), to)));
    }
    // Bullet centres the capsule on its origin, so the pose sits at the midpoint of the two
    // points.
    return ToBt((point1 + point2) * 0.5f, rotation);
  }
};

btTransform At(glm::vec3 position) { return btTransform(btQuaternion::getIdentity(), ToBt(position)); }

}  // namespace

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers,
                                                    const Rigidbody* ignore) {
  // A negative radius counts as 0, which sweeps a single point.
  const btSphereShape sphere(std::max(radius, 0.0f));
  return Cast(PhysicsNative::World(*this), sphere, At(origin), direction, maxDistance,
              {*this, layerMask, triggers, ignore}, false);
}

bool PhysicsWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                              const Rigidbody* ignore) {
  const btSphereShape sphere(std::max(radius, 0.0f));
  const std::vector<RaycastHit> hits = Cast(PhysicsNative::World(*this), sphere, At(origin), direction,
                                            maxDistance, {*this, layerMask, triggers, ignore}, true);
  // On a miss the caller's `hit` is left untouched.
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::CapsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius,
                                                     glm::vec3 direction, float maxDistance,
                                                     uint32_t layerMask, QueryTriggerInteraction triggers,
                                                     const Rigidbody* ignore) {
  // The probe owns the shape that the cast borrows, so it has to live until Cast returns.
  const CapsuleProbe capsule(point1, point2, radius);
  return Cast(PhysicsNative::World(*this), capsule.shape, capsule.pose, direction, maxDistance,
              {*this, layerMask, triggers, ignore}, false);
}

bool PhysicsWorld::CapsuleCast(glm::vec3 point1, glm::vec3 point2, float radius, glm::vec3 direction,
                               RaycastHit& hit, float maxDistance, uint32_t layerMask,
                               QueryTriggerInteraction triggers, const Rigidbody* ignore) {
  const CapsuleProbe capsule(point1, point2, radius);
  const std::vector<RaycastHit> hits =
      Cast(PhysicsNative::World(*this), capsule.shape, capsule.pose, direction, maxDistance,
           {*this, layerMask, triggers, ignore}, true);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers,
                                                    const Rigidbody* ignore) {
  const btSphereShape sphere(std::max(radius, 0.0f));
  return Overlap(PhysicsNative::World(*this), sphere, At(center), {*this, layerMask, triggers, ignore});
}

std::vector<RaycastHit> PhysicsWorld::OverlapCapsule(glm::vec3 point1, glm::vec3 point2, float radius,
                                                     uint32_t layerMask, QueryTriggerInteraction triggers,
                                                     const Rigidbody* ignore) {
  const CapsuleProbe capsule(point1, point2, radius);
  return Overlap(PhysicsNative::World(*this), capsule.shape, capsule.pose,
                 {*this, layerMask, triggers, ignore});
}

std::vector<RaycastHit> PhysicsWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers,
                                                 const Rigidbody* ignore) {
  // Negative half extents are raised to 0 on each axis separately.
  const btBoxShape box(ToBt(glm::max(halfExtents, glm::vec3(0.0f))));
  // Bullet keeps the margin inside the given half extents, so the box is as large as asked.
  return Overlap(PhysicsNative::World(*this), box, ToBt(center, glm::normalize(rotation)),
                 {*this, layerMask, triggers, ignore});
}

}  // namespace platform
