#pragma once
// Fades a whole subtree (panel transitions) and can make it non-interactive or let
// pointers pass through it.
#include "platform/ui/UiComponent.h"

namespace platform::ui {

class CanvasGroup : public UiComponent {
 public:
  CanvasGroup* AsCanvasGroup() override { return this; }
  TIDECROSS_CLONEABLE(CanvasGroup)
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace platform::ui
