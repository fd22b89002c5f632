#pragma once
// Lines the children up left to right.
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  TIDECROSS_CLONEABLE(HorizontalLayoutGroup)
  HorizontalLayoutGroup() { axis = Axis{false, true, true, false, true}; }
  void Arrange(const Rect& rect) override { ArrangeLinear(rect); }
  glm::vec2 Preferred(float availableWidth) const override { return PreferredLinear(availableWidth); }
};

}  // namespace platform::ui
