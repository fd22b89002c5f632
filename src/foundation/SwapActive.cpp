/*
 * Hooks Swap to the click of the button on its own object, found in Start.
 */
#include "foundation/SwapActive.h"

#include "platform/ui/Image.h"

namespace TeamplateGame {

void SwapActive::Start() {
  ButtonSwitch = gameObject().GetComponent<platform::ui::Button>();
  if (platform::ui::Button* button = ButtonSwitch.Get()) button->onClick.Add(*this, [this] { Swap(); });
}

void SwapActive::Swap() {
  platform::GameObject* target = Object.Get();
  if (target == nullptr) return;
  // Taken before the flip, so the image gets the opposite state's look: a shown target is about to
  // hide and takes InActive.
  const bool shown = target->ActiveSelf();
  if (auto* image = gameObject().GetComponent<platform::ui::Image>()) {
    image->color = shown ? InActiveColor : ActiveColor;
    image->sprite = shown ? InActive : Active;
  }
  target->SetActive(!shown);
}

}  // namespace TeamplateGame
