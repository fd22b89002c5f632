#pragma once
// A level's pause screen: game time stands still while it shows. Restart and home leave
// through the level controller, which restores time, banner, play type and room; outside a
// level (no controller) they fall back to the scene manager with time scale 1.
#include "platform/core/Component.h"

namespace TeamplateGame {

class PausePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(PausePanel)

  void OnEnable() override;
  void OnDisable() override;

  // Bound to the screen's buttons by the scene.
  void RestartGameButton();
  void BackToHomeSceneButton();
};

}  // namespace TeamplateGame
