/*
 * Both layout steps are handed to the inherited linear routines, and the axis flags set in the
 * constructor are what make them stack vertically.
 */
#pragma once
// Stacks the children top to bottom.
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  TIDECROSS_CLONEABLE(VerticalLayoutGroup)
  VerticalLayoutGroup() { axis = Axis{true, true, true, true, false}; }
  void Arrange(const Rect& rect) override { ArrangeLinear(rect); }
  glm::vec2 Preferred(float availableWidth) const override { return PreferredLinear(availableWidth); }
};

}  // namespace platform::ui
