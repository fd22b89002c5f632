/*
 * Turns axes and keys into a world-space wish each frame and passes it to the motor, which acts on
 * it in its physics step.
 */
#include "platform/character/CharacterInput.h"

#include "platform/character/CharacterMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace platform {

void CharacterInput::Update() {
  CharacterMotor* motor = gameObject().GetComponent<CharacterMotor>();
  if (!motor) return;
  glm::vec3 forward(0.0f, 0.0f, -1.0f), right(1.0f, 0.0f, 0.0f);
  if (GameObject* camera = view.Get()) {
    forward = camera->transform().Forward();
    // Flattened so that looking up or down does not slow the walk.
    forward.y = 0.0f;
    if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
    right = glm::vec3(-forward.z, 0.0f, forward.x);
  }
  // Both axes at 1 give length 1.41; Move cuts that to 1.
  const glm::vec3 wish = forward * Input::GetAxis("Vertical") + right * Input::GetAxis("Horizontal");
  motor->Move(wish, Input::GetKey(Key::LeftShift), Input::GetKeyDown(Key::Space));
}

void CharacterInput::OnDisable() {
  // The motor keeps its last wish, so without this it would walk on.
  if (CharacterMotor* motor = gameObject().GetComponent<CharacterMotor>()) motor->Move(glm::vec3(0.0f));
}

}  // namespace platform
