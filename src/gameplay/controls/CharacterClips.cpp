/*
 * Picks one clip name per frame from ground contact, water and velocity, and cross-fades to it
 * only when it differs from the one last started. The motion comes from the local motor, or from
 * TpsNetwork when the character is a copy.
 */
#include "gameplay/controls/CharacterClips.h"

#include <glm/geometric.hpp>

#include "online/TpsNetwork.h"
#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

namespace TeamplateGame {

const char* CharacterClips::ClipFor(bool grounded, bool inWater, float verticalSpeed, float groundSpeed,
                                    float runFrom) {
  // Tested first so that Swim wins over Jump and Fall. Water counts only off the ground, so a
  // character wading through shallows still walks or runs.
  if (inWater && !grounded) return "Swim";
  if (!grounded) return verticalSpeed > 0.0f ? "Jump" : "Fall";
  // With runFrom at 3.5, a speed of 3.5 runs, 2 walks and 0.1 idles; the 0.2 floor keeps slight
  // drift from starting the walk.
  if (groundSpeed >= runFrom) return "Run";
  return groundSpeed > 0.2f ? "Walk" : "Idle";
}

void CharacterClips::Update() {
  const auto* motor = gameObject().GetComponent<platform::CharacterMotor>();
  auto* animator = gameObject().GetComponentInChildren<platform::Animator>();
  if (!motor || !animator) return;
  // Another player's character walks by its owner's stream, not by its own (switched off) motor.
  const auto* network = gameObject().GetComponent<TpsNetwork>();
  const bool copy = network && network->IsCopy();
  const glm::vec3 v = copy ? network->RemoteVelocity() : motor->Velocity();
  const bool grounded = copy ? network->RemoteGrounded() : motor->IsGrounded();
  const bool inWater = copy ? network->RemoteInWater() : motor->InWater();
  const char* clip = ClipFor(grounded, inWater, v.y, glm::length(glm::vec2(v.x, v.z)), runSpeed);
  // A clip the animator lacks is not recorded in playing_, so the previous one carries on and the
  // lookup is tried again next frame.
  if (playing_ == clip || !animator->HasClip(clip)) return;
  animator->CrossFade(clip, 0.15f);
  playing_ = clip;
}

}  // namespace TeamplateGame
