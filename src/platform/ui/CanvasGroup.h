#pragma once
// Fades a whole subtree (panel transitions) and can make it non-interactive or let
// pointers pass through it.
#include "platform/core/Component.h"

namespace platform::ui {

class CanvasGroup : public Component {
 public:
  TIDECROSS_CLONEABLE(CanvasGroup)
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform::ui
