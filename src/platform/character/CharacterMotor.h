#pragma once
// An on-foot character's body: a capsule moved by sweeps through the physics world (not
// simulated), so it walks up slopes and small steps, stops at walls and steep slopes,
// rides moving platforms, is pushed out of bodies that move into it and walks slower in
// water. It keeps a kinematic Rigidbody and a CapsuleCollider on its object so rays,
// triggers and cars see it. The object's position is the character's feet.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Collider;
class Rigidbody;

class CharacterMotor : public Component {
 public:
  TIDECROSS_CLONEABLE(CharacterMotor)
  CharacterMotor();
  CharacterMotor(const CharacterMotor& other);
  CharacterMotor& operator=(const CharacterMotor&) = delete;
  ~CharacterMotor() override;

  float radius = 0.35f;
  float height = 1.8f;
  float walkSpeed = 2.0f;  // m/s
  float runSpeed = 5.5f;
  float jumpSpeed = 5.0f;      // m/s upwards at take-off
  float acceleration = 25.0f;  // m/s^2 towards the wanted speed on the ground
  float airControl = 0.3f;     // share of that acceleration in the air
  float slopeLimit = 45.0f;    // degrees: steeper ground is a wall
  float stepOffset = 0.35f;    // m: higher ledges are walls
  float skinWidth = 0.02f;     // m kept between the capsule and the world

  // This frame's wish: a world direction (its length, up to 1, scales the speed).
  void Move(glm::vec3 direction, bool run = false, bool jump = false);

  bool IsGrounded() const { return grounded_; }
  glm::vec3 Velocity() const { return velocity_; }
  bool InWater() const { return inWater_; }
  // The collider stood on, if any (null once it is destroyed).
  Collider* Ground() const;

  void Awake() override;
  void FixedUpdate() override;

 private:
  struct Hit;
  struct Probe {
    glm::vec3 bottom, top;  // centres of the end caps
    float radius;
  };
  Probe ProbeAt(glm::vec3 feet) const;
  bool Sweep(glm::vec3 from, glm::vec3 to, Hit& hit) const;
  glm::vec3 Slide(glm::vec3 position, glm::vec3 delta, bool& blockedByWall) const;
  glm::vec3 StepUp(glm::vec3 position, glm::vec3 delta, bool& stepped) const;
  void SnapToGround(glm::vec3& position, float reach);
  glm::vec3 Depenetrate(glm::vec3 position) const;
  bool Walkable(glm::vec3 normal) const;
  bool StandsOn(glm::vec3 feet, const Hit& hit, float reach) const;
  glm::vec3 Centre(glm::vec3 feet) const;

  Ref<Rigidbody> body_;
  glm::vec3 wish_{0.0f};
  bool run_ = false;
  bool jump_ = false;
  bool grounded_ = false;
  bool inWater_ = false;
  glm::vec3 velocity_{0.0f};
  Ref<Collider> ground_;
  Ref<Rigidbody> groundBody_;  // a moving floor carries the character
};

}  // namespace platform
