#pragma once
// Reads the player's keys and axes for the on-foot character and feeds its motor every
// frame: "Horizontal"/"Vertical" relative to the view, shift to run, space to jump.
// Switch it off (Enabled(false)) when another player drives this character.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class CharacterInput : public Component {
 public:
  TIDECROSS_CLONEABLE(CharacterInput)
  Ref<GameObject> view;  // the camera whose heading "forward" means; none: world axes

  void Update() override;
  void OnDisable() override;  // stops the character where it stands
};

}  // namespace platform
