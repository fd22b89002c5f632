#pragma once
// The home main menu: play (to the garage), settings, rate us, more games and the maker's
// social, video and photo pages. Shown, it puts the showroom camera back on its cinematic
// cuts.
#include "foundation/SingleInstance.h"
#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class MainMenuPanel : public SingleInstance<MainMenuPanel, TimeDuration> {
 public:
  TIDECROSS_CLONEABLE(MainMenuPanel)
  using ButtonRef = platform::Ref<platform::ui::Button>;

  ButtonRef startGameButton, settingGameButton, shareLinkGameButton, shareScreenShotButton, rateUsButton,
      ourGamesButton, facebookButton, youTubeButton, inestegramButton;

  void OnEnable() override;
  void OnDisable() override;
  // Adds the handlers of eight buttons (the screenshot button gets none).
  void Start() override;

  void StartGame();
  void OpenSettings();
  // For a button bound in the scene.
  void ScreenShotButtonClick();
};

}  // namespace TeamplateGame
