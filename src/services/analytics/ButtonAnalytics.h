#pragma once
// Reports presses of the button on its own object under the object's name.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class ButtonAnalytics : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ButtonAnalytics)

  platform::Ref<platform::ui::Button> currentButton;

  // Takes the button of its object and adds the click handler (a warning when there is none).
  void Awake() override;
};

}  // namespace TeamplateGame
