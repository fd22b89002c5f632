#pragma once
// A slider between minValue and maxValue (whole numbers optional). Setting a different
// value raises onValueChanged, exactly as a player's drag does; an equal value raises
// nothing. The fill and handle, when set, follow the value.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  TIDECROSS_CLONEABLE(Slider)
  Slider() = default;
  Slider(const Slider& other);

  float MinValue() const { return min_; }
  void MinValue(float v);
  float MaxValue() const { return max_; }
  void MaxValue(float v);
  bool WholeNumbers() const { return whole_; }
  void WholeNumbers(bool whole);
  float Value() const { return value_; }
  void Value(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 between min and max.
  float NormalizedValue() const;
  void NormalizedValue(float t);

  SliderDirection direction = SliderDirection::LeftToRight;
  // Bind a listener to its component so it dies with it: onValueChanged.Add(*this, fn).
  Event<float> onValueChanged;
  // The fill grows from the start to the value; the handle sits at the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  bool WantsDrag() const override { return true; }
  bool DragsImmediately() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override { Follow(e); }
  void OnDrag(const PointerEvent& e) override { Follow(e); }
  bool OnMove(MoveDirection direction) override;
  void Start() override { UpdateVisuals(); }

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void Follow(const PointerEvent& e);
  void UpdateVisuals();
  bool Vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  }
  bool Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  }

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
};

}  // namespace platform::ui
