/*
 * Raises onClick from a pointer click or a submit, provided the button is active and interactable.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnSubmit() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace platform::ui
