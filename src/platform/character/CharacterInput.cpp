/*
 * Turns keys, axes and an optional stick into a world-space wish and passes it to the motor on the
 * same object. Without a motor, Update does nothing and a requested jump stays pending.
 */
#include "platform/character/CharacterInput.h"

#include <glm/common.hpp>

#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/StickSource.h"

namespace platform {

void CharacterInput::Update() {
  CharacterMotor* motor = gameObject().GetComponent<CharacterMotor>();
  if (!motor) return;
  glm::vec3 forward(0.0f, 0.0f, -1.0f), right(1.0f, 0.0f, 0.0f);
  if (GameObject* camera = view.Get()) {
    forward = camera->transform().Forward();
    forward.y = 0.0f;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    // A quarter turn of forward in the ground plane: (0, 0, -1) gives (1, 0, 0).
    right = glm::vec3(-forward.z, 0.0f, forward.x);
  }
  const glm::vec2 axes = Wish();
  const glm::vec3 wish = forward * axes.y + right * axes.x;
  const bool jump = Input::GetKeyDown(Key::Space) || jumpRequested;
  jumpRequested = false;
  motor->Move(wish, Input::GetKey(Key::LeftShift), jump);
}

glm::vec2 CharacterInput::Wish() const {
  glm::vec2 axes(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
  if (const auto* source = dynamic_cast<const StickSource*>(stick.Get())) axes += source->StickValue();
  // Key 1 plus stick 0.5 stays 1; the motor shortens diagonals.
  return glm::clamp(axes, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void CharacterInput::OnDisable() {
  // The motor keeps its last wish, so without this it would walk on.
  if (CharacterMotor* motor = gameObject().GetComponent<CharacterMotor>()) motor->Move(glm::vec3(0.0f));
}

}  // namespace platform
