#include "platform/character/CharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WaterVolume.h"

namespace platform {
namespace {

constexpr int kSlideIterations = 4;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

}  // namespace

struct CharacterMotor::Hit {
  float fraction = 1.0f;
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
};

CharacterMotor::CharacterMotor() = default;

CharacterMotor::CharacterMotor(const CharacterMotor& other)
    : Component(other),
      radius(other.radius),
      height(other.height),
      walkSpeed(other.walkSpeed),
      runSpeed(other.runSpeed),
      jumpSpeed(other.jumpSpeed),
      acceleration(other.acceleration),
      airControl(other.airControl),
      slopeLimit(other.slopeLimit),
      stepOffset(other.stepOffset),
      skinWidth(other.skinWidth) {}

CharacterMotor::~CharacterMotor() = default;

void CharacterMotor::Awake() {
  // The collider others see: a capsule centred half a height above the feet.
  CapsuleCollider* capsule = gameObject().GetComponent<CapsuleCollider>();
  if (!capsule) capsule = gameObject().AddComponent<CapsuleCollider>();
  capsule->Radius(radius);
  capsule->Height(height);
  capsule->Center({0.0f, height * 0.5f, 0.0f});
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  if (!body) body = gameObject().AddComponent<Rigidbody>();
  body->IsKinematic(true);
  body_ = body;
}

void CharacterMotor::Move(glm::vec3 direction, bool run, bool jump) {
  direction.y = 0.0f;
  const float len = glm::length(direction);
  wish_ = len > 1.0f ? direction / len : direction;
  run_ = run;
  jump_ = jump_ || jump;  // held until a physics step takes it
}

Collider* CharacterMotor::Ground() const { return ground_.Get(); }

glm::vec3 CharacterMotor::Centre(glm::vec3 feet) const { return feet + kUp * (height * 0.5f); }

CharacterMotor::Probe CharacterMotor::ProbeAt(glm::vec3 feet) const {
  // The query shape is a skin thinner than the collider: resting against the world is no overlap.
  const float half = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
  const glm::vec3 centre = Centre(feet);
  return {centre - kUp * half, centre + kUp * half, std::max(radius - skinWidth, 0.05f)};
}

bool CharacterMotor::Walkable(glm::vec3 normal) const {
  return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

bool CharacterMotor::StandsOn(glm::vec3 feet, const Hit& hit, float reach) const {
  if (Walkable(hit.normal)) return true;
  if (hit.normal.y < 0.05f) return false;
  // On the rim of a step the capsule meets the edge at an angle: look straight down instead.
  RaycastHit below;
  const float length = height * 0.5f + reach + skinWidth * 4.0f;
  return Service<PhysicsWorld>().RaycastIgnoring(Centre(feet), -kUp, length,
                                                 Service<PhysicsWorld>().CollisionMask(gameObject().Layer()),
                                                 body_.Get(), below) &&
         Walkable(below.normal);
}

bool CharacterMotor::Sweep(glm::vec3 from, glm::vec3 to, Hit& hit) const {
  const float length = glm::length(to - from);
  if (length < 1e-6f) return false;
  const Probe probe = ProbeAt(from);
  RaycastHit found;
  if (!Service<PhysicsWorld>().CapsuleCast(probe.bottom, probe.top, probe.radius, to - from, found, length,
                                           Service<PhysicsWorld>().CollisionMask(gameObject().Layer()),
                                           QueryTriggerInteraction::Ignore, body_.Get()))
    return false;
  hit.fraction = found.distance / length;
  hit.normal = found.normal;
  hit.collider = found.collider;
  hit.body = found.rigidbody;
  return true;
}

glm::vec3 CharacterMotor::Slide(glm::vec3 position, glm::vec3 delta, bool& blockedByWall) const {
  blockedByWall = false;
  for (int i = 0; i < kSlideIterations && glm::length(delta) > 1e-5f; ++i) {
    Hit hit;
    if (!Sweep(position, position + delta, hit)) return position + delta;
    const float length = glm::length(delta);
    const float travel = std::max(hit.fraction * length - skinWidth, 0.0f);
    position += delta / length * travel;
    glm::vec3 rest = delta * (1.0f - travel / length);
    glm::vec3 n = hit.normal;
    if (!Walkable(n) && n.y > -0.5f) {
      // Walls and steep slopes stop the move without lifting the character up them.
      blockedByWall = true;
      n.y = 0.0f;
      n = glm::length(n) > 1e-4f ? glm::normalize(n) : hit.normal;
      rest -= n * glm::dot(rest, n);
      rest.y = std::min(rest.y, 0.0f);
    } else {
      rest -= n * glm::dot(rest, n);
    }
    delta = rest;
  }
  return position;
}

glm::vec3 CharacterMotor::StepUp(glm::vec3 position, glm::vec3 delta, bool& stepped) const {
  stepped = false;
  Hit hit;
  const float up = Sweep(position, position + kUp * stepOffset, hit)
                       ? std::max(hit.fraction * stepOffset - skinWidth, 0.0f)
                       : stepOffset;
  glm::vec3 raised = position + kUp * up;
  bool wall = false;
  const glm::vec3 across = Slide(raised, delta, wall);
  if (glm::length(across - raised) < glm::length(delta) * 0.5f) return position;  // still blocked up there
  // Only a ledge with room to stand on counts: the raised capsule must get a radius further
  // in unhindered (a ledge taller than the step blocks it) and find ground under it there.
  const float reach = up + skinWidth * 2.0f;
  const glm::vec3 probeMove = glm::normalize(delta) * std::max(glm::length(delta), radius);
  const glm::vec3 ahead = Slide(raised, probeMove, wall);
  if (wall || glm::length(ahead - raised) < glm::length(probeMove) * 0.9f) return position;
  Hit probe, down;
  if (!Sweep(ahead, ahead - kUp * reach, probe) ||
      !StandsOn(ahead - kUp * (probe.fraction * reach), probe, reach))
    return position;
  if (!Sweep(across, across - kUp * reach, down)) return position;
  stepped = true;
  return across - kUp * std::max(down.fraction * reach - skinWidth, 0.0f);
}

void CharacterMotor::SnapToGround(glm::vec3& position, float reach) {
  grounded_ = false;
  ground_ = nullptr;
  groundBody_ = nullptr;
  Hit hit;
  if (!Sweep(position, position - kUp * reach, hit)) return;
  const glm::vec3 landed = position - kUp * std::max(hit.fraction * reach - skinWidth, 0.0f);
  if (!StandsOn(landed, hit, reach)) return;
  position = landed;
  grounded_ = true;
  ground_ = hit.collider;
  groundBody_ = hit.body;
}

glm::vec3 CharacterMotor::Depenetrate(glm::vec3 position) const {
  // Only something that moved into the character overlaps the skin-thin probe.
  for (int i = 0; i < 3; ++i) {
    const Probe probe = ProbeAt(position);
    glm::vec3 push(0.0f);
    for (const RaycastHit& overlap :
         Service<PhysicsWorld>().OverlapCapsule(probe.bottom, probe.top, probe.radius,
                                                Service<PhysicsWorld>().CollisionMask(gameObject().Layer()),
                                                QueryTriggerInteraction::Ignore, body_.Get()))
      push += overlap.normal * overlap.distance;
    if (glm::dot(push, push) < 1e-8f) break;
    position += push;
  }
  return position;
}

void CharacterMotor::FixedUpdate() {
  const float dt = Time::DeltaTime();
  if (!(dt > 0.0f)) return;
  Transform& t = transform();
  glm::vec3 position = t.Position();
  const float water = WaterVolume::SpeedFactorAt(Service<PhysicsWorld>(), Centre(position));
  inWater_ = water < 1.0f;

  // Horizontal speed eases towards the wish; the air gives less grip on it.
  const glm::vec3 wanted = wish_ * (run_ ? runSpeed : walkSpeed) * water;
  glm::vec3 flat(velocity_.x, 0.0f, velocity_.z);
  const float accel = acceleration * (grounded_ ? 1.0f : airControl) * dt;
  const glm::vec3 change = wanted - flat;
  flat += glm::length(change) > accel ? glm::normalize(change) * accel : change;

  float vertical = velocity_.y;
  if (grounded_ && jump_) {
    vertical = jumpSpeed * std::sqrt(water);
    grounded_ = false;
  } else if (grounded_) {
    vertical = 0.0f;
  } else {
    vertical += Service<PhysicsWorld>().Gravity().y * dt * water;
  }
  jump_ = false;

  // A moving floor carries the character along.
  glm::vec3 carried(0.0f);
  if (Rigidbody* floor = groundBody_.Get(); grounded_ && floor) carried = floor->GetPointVelocity(position);

  const glm::vec3 start = position;
  bool wall = false;
  const glm::vec3 horizontal = (flat + glm::vec3(carried.x, 0.0f, carried.z)) * dt;
  glm::vec3 moved = Slide(position, horizontal, wall);
  if (wall && grounded_) {
    bool stepped = false;
    const glm::vec3 up = StepUp(position, horizontal, stepped);
    if (stepped) moved = up;
  }
  position = moved;
  const float rise = (vertical + (grounded_ ? carried.y : 0.0f)) * dt;
  if (rise > 0.0f) {
    bool ceiling = false;
    const glm::vec3 lifted = Slide(position, kUp * rise, ceiling);
    if (glm::length(lifted - position) < rise - 1e-4f)
      vertical = std::min(vertical, 0.0f);  // bumped a ceiling
    position = lifted;
  }
  const bool wasGrounded = grounded_;
  // Falling, reach as far as this step falls; walking, also follow the ground down a slope or step.
  const float reach = std::max(-std::min(rise, 0.0f), 0.0f) + skinWidth * 2.0f +
                      (wasGrounded && vertical <= 0.0f ? stepOffset : 0.0f);
  SnapToGround(position, reach);
  if (!grounded_ && rise < 0.0f) {
    bool steep = false;
    position = Slide(position, kUp * rise, steep);  // a fall, or a slide down ground too steep to stand on
  }
  if (grounded_) vertical = 0.0f;
  position = Depenetrate(position);

  // The character's own velocity: what the floor carried does not feed the next step's speed.
  velocity_ = (position - start) / dt - glm::vec3(carried.x, 0.0f, carried.z);
  velocity_.y = grounded_ ? 0.0f : vertical;
  t.Position(position);
}

}  // namespace platform
