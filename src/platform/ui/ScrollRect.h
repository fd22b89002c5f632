#pragma once
// A scroll view: drag or wheel its content inside a viewport, with inertia after a fling
// and an elastic pull back at the ends. The content is a child of the viewport, anchored
// to its top; a ContentSizeFitter usually sizes it.
#include "platform/core/Ref.h"
#include "platform/ui/OverlayPainter.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponent.h"

namespace platform::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public UiComponent, public PointerHandler, public OverlayPainter {
 public:
  TIDECROSS_CLONEABLE(ScrollRect)
  OverlayPainter* AsOverlayPainter() override { return this; }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's own rect
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to pull back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60.0f;  // canvas units per wheel step
  bool showScrollbar = true;

  // Canvas units per second.
  glm::vec2 Velocity() const { return velocity_; }
  void Velocity(glm::vec2 v) { velocity_ = v; }
  bool Dragging() const { return dragging_; }
  // 0 shows the top of the content, 1 its bottom.
  float VerticalNormalizedPosition() const;
  void VerticalNormalizedPosition(float t);

  bool WantsDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  bool WantsScroll() const override { return true; }
  void OnScroll(const PointerEvent& e) override;
  void LateUpdate() override;
  void PaintOverChildren(UiPainter& painter, const Rect& rect, float scale) override;

 private:
  Rect ViewRect() const;
  Rect ContentRect(glm::vec2 position) const;
  // How far the content at `position` must move to sit inside the view (zero inside).
  glm::vec2 Offset(glm::vec2 position) const;
  void SetPosition(glm::vec2 position);
  float Scale() const;

  bool dragging_ = false;
  glm::vec2 velocity_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 previous_{0.0f};
};

}  // namespace platform::ui
