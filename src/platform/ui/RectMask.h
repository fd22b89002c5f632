#pragma once
// Clips the drawing (and pointer hits) of its object's children to its rect.
#include "platform/core/Component.h"

namespace platform::ui {

class RectMask : public Component {
 public:
  TIDECROSS_CLONEABLE(RectMask)
};

}  // namespace platform::ui
