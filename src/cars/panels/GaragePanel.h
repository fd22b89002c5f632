#pragma once
// The garage's main page: start a game with the shown car, or customize it.
#include "foundation/TimeDuration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class GaragePanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(GaragePanel)

  platform::Ref<platform::ui::Button> StartGameButton, CustomizeButton;
  // Where the buttons lead (the home scene's panels of those names when unset): the play-type
  // menu replaces the garage; customizing replaces the garage's main page (the car stays in view).
  platform::Ref<platform::GameObject> selectTypePlayPanel, mainGaragePanel, customizePanel;

  // Wired when first shown, so a press in the frame that opened the page already counts.
  void OnEnable() override;
  void Start() override { AddListener(); }
  void OnDisable() override;

  // Binds the buttons once they are set.
  void AddListener();
  void StartButtonClick();
  void CustomizeButtonClick();

 private:
  bool wired_ = false;
};

}  // namespace TeamplateGame
