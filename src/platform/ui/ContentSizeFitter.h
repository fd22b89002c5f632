#pragma once
// Sizes its object to its content's preferred size (a scroll list's content).
#include "platform/ui/UiComponent.h"

namespace platform::ui {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public UiComponent {
 public:
  ContentSizeFitter* AsContentSizeFitter() override { return this; }
  TIDECROSS_CLONEABLE(ContentSizeFitter)
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;
};

}  // namespace platform::ui
