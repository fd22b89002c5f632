#pragma once
// The on-foot panel: the get-in button (the stick, jump and camera drag are the character's
// own input widgets on the same panel).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
}

namespace TeamplateGame {

class CharacterControlsPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CharacterControlsPanel)
  platform::Ref<platform::ui::Button> EnterCarButton;

  void Start() override;
  // Gets in: the driving panel and the car camera back, the character hidden.
  void EnterCarButtonEvent();
};

}  // namespace TeamplateGame
