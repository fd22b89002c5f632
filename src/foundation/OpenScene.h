#pragma once
// A button that opens a scene through the loading scene (the map cards, for one).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class OpenScene : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(OpenScene)

  std::string SceneName;
  platform::Ref<platform::ui::Button> CurrentButton;

  // Adds the click handler to CurrentButton (the button of its own object when not set).
  void Start() override;
  void OpenSceneButtonClick();
};

}  // namespace TeamplateGame
