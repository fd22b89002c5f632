#pragma once
// The on-foot panel: get in, an on-screen stick and a jump button for the character (the
// camera turns under a drag anywhere else).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
}

namespace TeamplateGame {

class CharacterControlsPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CharacterControlsPanel)
  platform::Ref<platform::ui::Button> EnterCarButton, JumpButton;
  platform::Ref<platform::Component> Stick;  // a StickSource the character walks by

  void Start() override;
  // Hands the stick to the character's input.
  void OnEnable() override;
  void JumpButtonClick();
  // Gets in: the driving panel and the car camera back, the character hidden.
  void EnterCarButtonEvent();
};

}  // namespace TeamplateGame
