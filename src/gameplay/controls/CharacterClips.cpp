#include "gameplay/controls/CharacterClips.h"

#include <glm/geometric.hpp>

#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

namespace TeamplateGame {

const char* CharacterClips::ClipFor(bool grounded, bool inWater, float verticalSpeed, float groundSpeed,
                                    float runFrom) {
  if (inWater && !grounded) return "Swim";
  if (!grounded) return verticalSpeed > 0.0f ? "Jump" : "Fall";
  if (groundSpeed >= runFrom) return "Run";
  return groundSpeed > 0.2f ? "Walk" : "Idle";
}

void CharacterClips::Update() {
  const auto* motor = gameObject().GetComponent<platform::CharacterMotor>();
  auto* animator = gameObject().GetComponentInChildren<platform::Animator>();
  if (!motor || !animator) return;
  const glm::vec3 v = motor->Velocity();
  const char* clip =
      ClipFor(motor->IsGrounded(), motor->InWater(), v.y, glm::length(glm::vec2(v.x, v.z)), runSpeed);
  if (playing_ == clip || !animator->HasClip(clip)) return;
  animator->CrossFade(clip, 0.15f);
  playing_ = clip;
}

}  // namespace TeamplateGame
