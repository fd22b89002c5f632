#pragma once
// One colour swatch: a button whose image colour becomes its parent grid's selection, after
// which every listener of the game-wide OnClicked hears of it (the shown paint page applies it).
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class ColorsPanel;

class ButtonColor : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ButtonColor)

  platform::Ref<platform::ui::Button> button;
  platform::Ref<ColorsPanel> colorsPanel;

  // Raised by every swatch after its colour is selected; bind listeners to their component.
  static platform::Event<>& OnClicked();

  void Awake() override;
  void SetColor();
};

}  // namespace TeamplateGame
