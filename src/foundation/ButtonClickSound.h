#pragma once
// Makes the button on its own object play the shared click (SoundSystemManager) when pressed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class ButtonClickSound : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ButtonClickSound)

  platform::Ref<platform::ui::Button> currentButton;

  // Takes the button of its object and adds the click handler (a warning when there is none).
  void Awake() override;
};

}  // namespace TeamplateGame
