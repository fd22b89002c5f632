#pragma once
// Where a UI object sits inside its parent: anchors (fractions of the parent's rect),
// a pivot, a size and offsets, in canvas units (reference pixels), y down. Objects
// without one fill their parent.
#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"

namespace platform::ui {

class RectTransform : public UiComponent {
 public:
  RectTransform* AsRectTransform() override { return this; }
  TIDECROSS_CLONEABLE(RectTransform)

  // Fractions of the parent rect the anchor corners sit at: (0,0) top left, (1,1) bottom right.
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  // The point of this rect (fraction of its size) placed at the anchor reference point.
  glm::vec2 pivot{0.5f, 0.5f};
  // Offset of the pivot from the anchor reference point.
  glm::vec2 anchoredPosition{0.0f};
  // Size added to the anchors' span (the whole size when both anchors coincide).
  glm::vec2 sizeDelta{100.0f, 100.0f};
  // Lay out inside the canvas's safe area instead of the parent's full rect.
  bool useSafeArea = false;
  // Drawing scale around the centre (button press feedback); layout ignores it.
  float drawScale = 1.0f;

  // Anchors and pivot at one point, with a fixed size: the common "placed box".
  void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0.0f, 0.0f},
             glm::vec2 pivotAt = {-1.0f, -1.0f});
  // Stretched over the parent with margins left, top, right, bottom.
  void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);

  // The rect this transform gets inside parentRect.
  Rect Compute(const Rect& parentRect) const { return ComputeAt(parentRect, anchoredPosition); }
  // The same with another anchored position (where a scroll view would move it).
  Rect ComputeAt(const Rect& parentRect, glm::vec2 position) const;

  // The rect found by the last layout pass, in canvas units and in screen pixels.
  const Rect& LayoutRect() const { return rect_; }
  Rect ScreenRect() const { return rect_.Scaled(scale_); }
  void SetLayoutRect(const Rect& rect, float canvasScale) {
    rect_ = rect;
    scale_ = canvasScale;
  }

 private:
  Rect rect_;
  float scale_ = 1.0f;
};

}  // namespace platform::ui
