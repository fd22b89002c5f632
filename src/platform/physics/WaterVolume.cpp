/*
 * Pushes rigid bodies up and slows them in a box of water, and answers where the surface is and
 * how fast a character may walk. A volume joins the physics world's list when enabled, and the
 * static queries walk that list and combine overlapping volumes. Apply runs on each step:
 * SubmergedFraction gives the wetted share of a body's bounds, and that share scales both lift and
 * drag.
 */
#include "platform/physics/WaterVolume.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletMath.h"

namespace platform {

// world_ is left null, so a copy joins the world only through its own OnEnable.
WaterVolume::WaterVolume(const WaterVolume& other)
    : Component(other),
      size(other.size),
      density(other.density),
      displacement(other.displacement),
      linearDrag(other.linearDrag),
      angularDrag(other.angularDrag),
      characterSpeedFactor(other.characterSpeedFactor) {}

WaterVolume::~WaterVolume() {
  if (world_) world_->Remove(this);
}

void WaterVolume::OnEnable() {
  world_ = &Service<PhysicsWorld>();
  world_->Add(this);
}

void WaterVolume::OnDisable() {
  if (world_) world_->Remove(this);
}

float WaterVolume::SurfaceHeight() const { return transform().Position().y; }

bool WaterVolume::Contains(glm::vec3 p) const {
  const glm::vec3 c = transform().Position();
  return std::abs(p.x - c.x) <= size.x * 0.5f && std::abs(p.z - c.z) <= size.z * 0.5f && p.y <= c.y &&
         p.y >= c.y - size.y;
}

float WaterVolume::SubmergedFraction(glm::vec3 lo, glm::vec3 hi) const {
  const glm::vec3 c = transform().Position();
  // Only the middle of the box is tested sideways, so a body across the edge counts fully or not
  // at all.
  const glm::vec3 mid = (lo + hi) * 0.5f;
  if (std::abs(mid.x - c.x) > size.x * 0.5f || std::abs(mid.z - c.z) > size.z * 0.5f) return 0.0f;
  if (hi.y < c.y - size.y) return 0.0f;  // below the bottom of the water
  const float height = std::max(hi.y - lo.y, 1e-4f);
  // With the surface at 0, a box from -0.5 to 1.5 gives 0.5 / 2 = 0.25. The floor on height keeps
  // a flat box from dividing by zero.
  return std::clamp((c.y - lo.y) / height, 0.0f, 1.0f);
}

float WaterVolume::SpeedFactorAt(const PhysicsWorld& world, glm::vec3 point) {
  // The slowest overlapping volume wins, and starting at 1 means a factor above 1 has no effect.
  float factor = 1.0f;
  for (const WaterVolume* w : world.WaterVolumes())
    if (w->IsActiveAndEnabled() && w->Contains(point)) factor = std::min(factor, w->characterSpeedFactor);
  return factor;
}

std::optional<float> WaterVolume::SurfaceHeightAt(const PhysicsWorld& world, glm::vec3 p) {
  std::optional<float> highest;
  for (const WaterVolume* w : world.WaterVolumes()) {
    if (!w->IsActiveAndEnabled()) continue;
    const glm::vec3 c = w->transform().Position();
    const bool over = std::abs(p.x - c.x) <= w->size.x * 0.5f && std::abs(p.z - c.z) <= w->size.z * 0.5f;
    if (!over || p.y < c.y - w->size.y) continue;
    if (!highest || c.y > *highest) highest = c.y;
  }
  return highest;
}

void WaterVolume::Apply(float dt, const std::vector<Rigidbody*>& bodies) {
  if (!IsActiveAndEnabled() || !world_) return;
  const float g = glm::length(world_->Gravity());
  const float surface = SurfaceHeight();
  for (Rigidbody* body : bodies) {
    btRigidBody* b = body->Body();
    if (!b || body->IsKinematic()) continue;
    btVector3 lo, hi;
    b->getAabb(lo, hi);
    const float fraction = SubmergedFraction(ToGlm(lo), ToGlm(hi));
    if (fraction <= 0.0f) continue;
    // The displaced volume comes from the body's own box, which does not grow as it tilts.
    btVector3 localLo, localHi;
    b->getCollisionShape()->getAabb(btTransform::getIdentity(), localLo, localHi);
    const btVector3 extent = localHi - localLo;
    // A 2 x 1 x 4 box at displacement 0.08 displaces 0.64; half submerged at density 1000 and
    // gravity 9.81, it is lifted with about 3139 N.
    const float volume = extent.x() * extent.y() * extent.z() * displacement;
    // Lift acts at the middle of the wetted part, which rights a body that floats.
    const glm::vec3 centre((lo.x() + hi.x()) * 0.5f, (lo.y() + std::min(float(hi.y()), surface)) * 0.5f,
                           (lo.z() + hi.z()) * 0.5f);
    body->AddForceAtPosition(glm::vec3(0.0f, density * g * volume * fraction, 0.0f), centre);
    // Dividing, rather than subtracting a drag term, means positive drag can't reverse the motion
    // however long the step: drag 1, fully submerged, at dt 0.02 divides by 1.02.
    body->Velocity(body->Velocity() / (1.0f + linearDrag * fraction * dt));
    body->AngularVelocity(body->AngularVelocity() / (1.0f + angularDrag * fraction * dt));
  }
}

}  // namespace platform
