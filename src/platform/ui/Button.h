#pragma once
// A button: raises onClick when a pointer that pressed it is released over it, or on
// Enter / the gamepad's A while it has focus. IsPressed() tells whether a finger holds it.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable {
 public:
  TIDECROSS_CLONEABLE(Button)
  Button() = default;
  Button(const Button& other) : Selectable(other) {}  // listeners stay with the original

  // Bind a listener to its component so it dies with it: onClick.Add(*this, fn).
  Event<> onClick;

  void OnPointerClick(const PointerEvent&) override;
  void OnSubmit() override;
};

}  // namespace platform::ui
