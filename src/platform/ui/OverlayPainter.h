#pragma once
// A component that draws over its object's children (an input field's caret, a scroll
// view's bar), after the canvas painted them.
#include "platform/ui/Rect.h"
#include "platform/ui/UiPainter.h"

namespace platform::ui {

class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  virtual void PaintOverChildren(UiPainter& painter, const Rect& rect, float scale) = 0;
};

}  // namespace platform::ui
