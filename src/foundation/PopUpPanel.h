#pragma once
// A promotional pop-up shown at launch (the social page's "follow us"): Like opens its link
// and hides the pop-up, Later only hides it. Records its showing time under its object's name.
#include <string>

#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class PopUpPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(PopUpPanel)

  platform::Ref<platform::ui::Button> LikeButton, LaterButton;
  std::string Link;  // the address Like opens

  void Awake() override;
  void OnDisable() override;

  void LikeButtonClick();
  void LaterButtonClick();
  // Hides the pop-up with its fade.
  void Hide();
};

}  // namespace TeamplateGame
