/*
 * Scrolls by rewriting the content's anchoredPosition, which the next layout pass turns into a
 * rect. Pointer events set the position directly, while LateUpdate measures velocity during a drag
 * and afterwards spends it as inertia or as a pull back to the edge. Both paths ask Offset how far
 * a tentative position lies outside the view, and store through SetPosition, which holds locked
 * axes still. The same view and content rects give the normalized position and the scrollbar.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTheme.h"

namespace platform::ui {

namespace {

// How far an over-pulled content actually moves: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result approaches viewSize but stays below it. A pull of 200 in a view of 400 gives (1 -
  // 1/1.275) * 400, about 86, and the sign of the pull is kept.
  return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// One step of a critically damped spring towards target. The velocity is read and written back, so
// the caller must keep it between frames; the polynomial stands in for e^-x and stays stable for
// long frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when elasticity is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  return target + (change + temp) * exp;
}

}  // namespace

// Screen pixels per canvas unit, used to convert pointer travel. Falling back to 1 keeps the
// caller's division valid without a canvas or with a zero scale.
float ScrollRect::Scale() const {
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  return canvas && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
}

Rect ScrollRect::ViewRect() const {
  if (const RectTransform* v = viewport.Get()) return v->LayoutRect();
  const auto* own = gameObject().GetComponent<RectTransform>();
  return own ? own->LayoutRect() : Rect{};
}

// Works out the rect for a position not yet applied, from the parent's last layout rect, so
// callers can test a move before storing it. A parent without a RectTransform is replaced by the
// view.
Rect ScrollRect::ContentRect(glm::vec2 position) const {
  const RectTransform* c = content.Get();
  if (c == nullptr) return {};
  const Transform* parent = c->transform().Parent();
  const auto* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  return c->ComputeAt(parentRect ? parentRect->LayoutRect() : ViewRect(), position);
}

glm::vec2 ScrollRect::Offset(glm::vec2 position) const {
  if (movementType == MovementType::Unrestricted) return {0.0f, 0.0f};
  const Rect view = ViewRect();
  const Rect box = ContentRect(position);
  glm::vec2 offset{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    // Short content must be tested first, since it cannot touch both edges and would otherwise be
    // pulled to whichever edge it missed.
    if (box.size[axis] <= view.size[axis]) {
      offset[axis] = view.min[axis] - box.min[axis];  // short content rests at the start
    } else if (box.min[axis] > view.min[axis]) {
      offset[axis] = view.min[axis] - box.min[axis];
    } else if (box.Max()[axis] < view.Max()[axis]) {
      // With a view from 0 to 400 and content from -700 to 300, the gap at the end is 100, so the
      // content must move by +100.
      offset[axis] = view.Max()[axis] - box.Max()[axis];
    }
  }
  return offset;
}

void ScrollRect::SetPosition(glm::vec2 position) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  // A locked axis keeps its stored coordinate, so callers may compute both axes freely.
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  c->anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {0.0f, 0.0f};
  dragStartContent_ = content->anchoredPosition;
  dragStartPointer_ = e.position;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  // Measured from the drag's start rather than the last event, so the resistance added below does
  // not build up from one event to the next.
  glm::vec2 position = dragStartContent_ + (e.position - dragStartPointer_) / Scale();
  const glm::vec2 offset = Offset(position);
  const Rect view = ViewRect();
  for (int axis = 0; axis < 2; ++axis) {
    if (offset[axis] == 0.0f) continue;
    // Adding the offset lands on the edge, and subtracting the damped offset goes partly back out.
    // Pulled 200 past the start of a 400 view, offset is -200 and the content rests about 86 past
    // the edge.
    if (movementType == MovementType::Elastic)
      position[axis] += offset[axis] - RubberDelta(offset[axis], view.size[axis]);
    else if (movementType == MovementType::Clamped)
      position[axis] += offset[axis];
  }
  SetPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& e) {
  if (!content) return;
  glm::vec2 position = content->anchoredPosition;
  if (vertical) position.y += e.scroll.y * scrollSensitivity;
  // A view that scrolls only sideways also takes the ordinary vertical wheel.
  if (horizontal) position.x -= (vertical ? e.scroll.x : e.scroll.y + e.scroll.x) * scrollSensitivity;
  velocity_ = {0.0f, 0.0f};
  // Wheel steps stop at the edge even in Elastic mode. Clearing the velocity first keeps an
  // earlier fling from carrying on after the step.
  SetPosition(position + Offset(position));
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  const float dt = Time::UnscaledDeltaTime();
  // A zero dt would divide by zero in the velocity estimate.
  if (c == nullptr || dt <= 0.0f) return;
  glm::vec2 position = c->anchoredPosition;
  if (dragging_) {
    // Velocity follows the drag, smoothed, so a release flings at the finger's speed.
    const glm::vec2 now = (position - previous_) / dt;
    // At 60 frames a second each frame closes about a sixth of the gap. Holding the pointer still
    // before release therefore lets the velocity die down, and the cap of 1 prevents overshoot on
    // long frames.
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
  } else {
    const glm::vec2 offset = Offset(position);
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float v = velocity_[axis];
        // Position plus offset is the resting edge. The spring starts from the current velocity,
        // so a fling that crosses the edge slows and returns smoothly.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
        velocity_[axis] = std::abs(v) < 1.0f ? 0.0f : v;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a velocity
        // of 1000 falls to 135 after one second, however many frames that takes.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    // The inertia step may have crossed an edge, so the position is brought back before it is
    // stored.
    if (movementType == MovementType::Clamped) position += Offset(position);
    if (position != c->anchoredPosition) SetPosition(position);
  }
  // Updated outside drags too, so the first frame of a new drag measures just that frame's
  // movement.
  previous_ = c->anchoredPosition;
}

float ScrollRect::VerticalNormalizedPosition() const {
  const Rect view = ViewRect();
  const RectTransform* c = content.Get();
  if (c == nullptr) return 0.0f;
  const Rect box = ContentRect(c->anchoredPosition);
  const float range = box.size.y - view.size.y;
  // Content 1000 high in a 400 view has a range of 600; with its top 150 above the view the result
  // is 0.25. Content that fits gives 0.
  return range <= 0.0f ? 0.0f : std::clamp((view.min.y - box.min.y) / range, 0.0f, 1.0f);
}

void ScrollRect::VerticalNormalizedPosition(float t) {
  RectTransform* c = content.Get();
  if (c == nullptr) return;
  const Rect view = ViewRect();
  const Rect box = ContentRect(c->anchoredPosition);
  const float range = std::max(0.0f, box.size.y - view.size.y);
  const float wantedTop = view.min.y - std::clamp(t, 0.0f, 1.0f) * range;
  glm::vec2 position = c->anchoredPosition;
  // Shifting by the difference between wanted and current top works for whatever anchors and pivot
  // the content has.
  position.y += wantedTop - box.min.y;
  velocity_ = {0.0f, 0.0f};
  SetPosition(position);
}

void ScrollRect::PaintOverChildren(UiPainter& painter, const Rect&, float scale) {
  const RectTransform* c = content.Get();
  if (!showScrollbar || c == nullptr || !vertical) return;
  const Rect view = ViewRect();
  const Rect box = ContentRect(c->anchoredPosition);
  // The half-unit tolerance hides the bar for rounding differences and keeps the divisor below
  // above zero.
  if (box.size.y <= view.size.y + 0.5f) return;
  const float visible = view.size.y / box.size.y;
  const float t = std::clamp((view.min.y - box.min.y) / (box.size.y - view.size.y), 0.0f, 1.0f);
  // A 400 view over 1000 of content gives a bar of 160 with 240 of travel, so t = 0.25 puts it 60
  // down. The minimum of 24 keeps it visible for very long content.
  const float barHeight = std::max(24.0f, view.size.y * visible);
  const Rect bar{{view.Max().x - 8.0f, view.min.y + (view.size.y - barHeight) * t}, {5.0f, barHeight}};
  glm::vec4 color = UiTheme::Current().textMuted;
  color.a = 0.5f;
  painter.RoundedRect(bar.Scaled(scale), 2.5f * scale, color);
}

}  // namespace platform::ui
