#pragma once
// A show/hide toggle: each click flips whether Object shows and gives the button's image the
// sprite and colour of the state it leaves Object in.
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"

namespace TeamplateGame {

class SwapActive : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SwapActive)

  platform::Ref<platform::GameObject> Object;
  platform::ui::Sprite Active, InActive;
  glm::vec4 ActiveColor{1.0f}, InActiveColor{1.0f, 1.0f, 1.0f, 0.5f};
  platform::Ref<platform::ui::Button> ButtonSwitch;

  void Start() override;
  void Swap();
};

}  // namespace TeamplateGame
