#pragma once
// Clips the drawing (and pointer hits) of its object's children to its rect.
#include "platform/ui/UiComponent.h"

namespace platform::ui {

class RectMask : public UiComponent {
 public:
  RectMask* AsRectMask() override { return this; }
  TIDECROSS_CLONEABLE(RectMask)
};

}  // namespace platform::ui
