#pragma once
// Overrides a child's preferred or flexible size for the layout group it is in.
#include "platform/ui/UiComponent.h"

namespace platform::ui {

class LayoutElement : public UiComponent {
 public:
  LayoutElement* AsLayoutElement() override { return this; }
  TIDECROSS_CLONEABLE(LayoutElement)
  float preferredWidth = -1.0f;  // negative: no override
  float preferredHeight = -1.0f;
  float flexibleWidth = 0.0f;  // share of space left over
  float flexibleHeight = 0.0f;
  bool ignoreLayout = false;
};

}  // namespace platform::ui
