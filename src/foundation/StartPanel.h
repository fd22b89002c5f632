#pragma once
// A level's start overlay: game time stands still from its first frame until the player
// presses its play button, which also shows the level timer where the level has one.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class StartPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(StartPanel)

  platform::Ref<platform::ui::Button> PlayButton;  // runs StartButtonClick
  platform::Ref<platform::GameObject> TimeText;    // the level timer, shown on start
  bool timeShouldWork = false;

  void Awake() override;
  // Stops game time.
  void Start() override;
  // Game time runs again, the timer shows when the level is timed, the overlay hides.
  void StartButtonClick();
};

}  // namespace TeamplateGame
