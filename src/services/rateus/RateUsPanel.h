#pragma once
// The rate-us question of the home scene: Rate opens the game's store page and remembers it,
// Skip remembers the skip; both hide the panel, and every hide writes "RateData".
#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class RateUsPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(RateUsPanel)

  platform::Ref<platform::ui::Button> RateUsPButton;
  platform::Ref<platform::ui::Button> SkipButton;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void RateUsButtonClick();
  void SkipRateButtonClick();
};

// The invitation to the maker's social page: Like opens it, Later does not; both hide it.
class FaceBookLikePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(FaceBookLikePanel)

  platform::Ref<platform::ui::Button> LikeButton;
  platform::Ref<platform::ui::Button> LaterButton;

  void Awake() override;
  void LikeButtonlick();
  void LaterButtonClick();
};

// Hides a home panel: through the panel stack when it is the stack's newest, else directly.
void HideHomePanel(platform::GameObject& panel);

}  // namespace TeamplateGame
