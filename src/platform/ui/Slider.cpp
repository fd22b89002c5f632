/*
 * Holds a value between two bounds and keeps the fill and handle anchors in step with it. Drags
 * turn the pointer's place along the track into a fraction, and arrow keys add a step; both end in
 * Set, which limits the value, ignores repeats, updates the visuals and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace platform::ui {

// Listeners and the fill and handle references are not copied here.
Slider::Slider(const Slider& other)
    : Selectable(other),
      direction(other.direction),
      min_(other.min_),
      max_(other.max_),
      whole_(other.whole_),
      value_(other.value_) {}

float Slider::Clamped(float v) const {
  // The bounds may be given in reverse, but std::clamp needs them in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamped(v);
  // Compared after limiting and rounding: with whole numbers, setting 3.4 on a slider at 3 does
  // nothing.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  // Listeners run last, so they read the new value and see anchors that match it.
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::Value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::MinValue(float v) {
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::MaxValue(float v) {
  max_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its fraction has changed: 5 in 0..10 sits at
  // 0.5, but in 0..20 at 0.25.
  UpdateVisuals();
}

void Slider::WholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

float Slider::NormalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::NormalizedValue(float t) { Value(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Follow(const PointerEvent& e) {
  if (!IsInteractable()) return;
  const auto* rt = gameObject().GetComponent<RectTransform>();
  if (rt == nullptr) return;
  // Pointer positions are compared in screen pixels, so the scaled rect is used rather than the
  // canvas one.
  const Rect r = rt->ScreenRect();
  const int axis = Vertical() ? 1 : 0;
  if (r.size[axis] <= 0.0f) return;
  float t = (e.position[axis] - r.min[axis]) / r.size[axis];
  // Reversed directions count from the far edge: on a track from 100 to 300, a pointer at 150
  // gives 0.25, turned into 0.75.
  if (Reversed()) t = 1.0f - t;
  NormalizedValue(t);
}

bool Slider::OnMove(MoveDirection move) {
  if (!IsInteractable()) return false;
  const bool alongAxis = Vertical() ? (move == MoveDirection::Up || move == MoveDirection::Down)
                                    : (move == MoveDirection::Left || move == MoveDirection::Right);
  if (!alongAxis) return false;
  const float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
  // Whether the key points the way the values grow.
  const bool forward = (direction == SliderDirection::LeftToRight && move == MoveDirection::Right) ||
                       (direction == SliderDirection::RightToLeft && move == MoveDirection::Left) ||
                       (direction == SliderDirection::BottomToTop && move == MoveDirection::Up) ||
                       (direction == SliderDirection::TopToBottom && move == MoveDirection::Down);
  Value(value_ + (forward ? step : -step));
  // Reported as used even at a bound, so focus stays on the slider.
  return true;
}

void Slider::UpdateVisuals() {
  float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
  const int axis = Vertical() ? 1 : 0;
  // Screen y grows downwards: a bottom-to-top slider fills from the bottom edge.
  const bool fromEnd = direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  if (RectTransform* fill = fillRect.Get()) {
    // At t = 0.25 a bottom-to-top fill spans 0.75 to 1 and the handle sits at 0.75. The other axis
    // keeps its anchors.
    fill->anchorMin[axis] = fromEnd ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = fromEnd ? 1.0f : t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = fromEnd ? 1.0f - t : t;
    handle->anchorMin[axis] = handle->anchorMax[axis] = at;
  }
}

}  // namespace platform::ui
