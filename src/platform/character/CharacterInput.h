#pragma once
// Reads the player's keys and axes for the on-foot character and feeds its motor every
// frame: "Horizontal"/"Vertical" relative to the view (plus an on-screen stick, if given),
// shift to run, space to jump.
// Switch it off (Enabled(false)) when another player drives this character.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class CharacterInput : public Component {
 public:
  TIDECROSS_CLONEABLE(CharacterInput)
  Ref<GameObject> view;        // the camera whose heading "forward" means; none: world axes
  Ref<Component> stick;        // a StickSource (the on-screen stick) added to the key axes; none: keys only
  bool jumpRequested = false;  // an on-screen jump button: one jump, cleared when read

  // This frame's walk wish in the view's frame: x right, y forward, each -1..1.
  glm::vec2 Wish() const;

  void Update() override;
  void OnDisable() override;  // stops the character where it stands
};

}  // namespace platform
