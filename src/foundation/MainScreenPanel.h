#pragma once
// A level's corner buttons: pause (the level's settings panel over a stopped game, the banner
// away) and the next music track; each also asks for an interstitial.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class MainScreenPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(MainScreenPanel)

  platform::Ref<platform::ui::Button> PauseButton, NextMusicButton;

  void Awake() override;

  void PauseButtonClick();
  void NextMusicButtonClick();
};

}  // namespace TeamplateGame
