/*
 * Holds an on/off state, keeps its group informed and animates the look that shows it. Taps and
 * submits go through OnSubmit, which applies the group's rule, then Set, which changes the state.
 * The look is separate: shown_ follows isOn_ a little each Update, and Start sets it without
 * animation.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/ToggleGroup.h"

namespace platform::ui {

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      offColor(other.offColor),
      onColor(other.onColor),
      isOn_(other.isOn_),
      shown_(other.shown_) {}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::Group(ToggleGroup* group) {
  ToggleGroup* before = group_.Get();
  if (before == group) return;
  if (before) before->Remove(this);
  group_ = group;
  if (group) {
    group->Add(this);
    if (isOn_) group->TurnedOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  // The group switches the others off before this toggle's event, so its listeners find the group
  // settled. isOn_ must already be set, as the others' listeners run in here.
  if (ToggleGroup* group = group_.Get(); on && group) group->TurnedOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::IsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(const PointerEvent&) { OnSubmit(); }

void Toggle::OnSubmit() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // In a group that must keep one on, tapping the one that is on changes nothing.
  if (ToggleGroup* group = group_.Get(); isOn_ && group && !group->allowSwitchOff) return;
  IsOn(!isOn_);
}

void Toggle::OnDestroy() { Group(nullptr); }

void Toggle::Start() {
  shown_ = isOn_ ? 1.0f : 0.0f;
  ApplyLook(1.0f);
}

void Toggle::ApplyLook(float k) {
  shown_ += ((isOn_ ? 1.0f : 0.0f) - shown_) * k;
  if (Graphic* g = graphic.Get()) g->color.a = shown_;
  if (RectTransform* r = knob.Get()) {
    r->anchorMin.x = r->anchorMax.x = r->pivot.x = shown_;
    // Anchor and pivot move together, keeping the knob inside the track. The offset runs from +4
    // when off, through 0 halfway, to -4 when on.
    r->anchoredPosition.x = (0.5f - shown_) * 8.0f;  // a small inset from the track's ends
  }
  if (Graphic* t = track.Get()) t->color = offColor + (onColor - offColor) * shown_;
}

void Toggle::Update() {
  Selectable::Update();
  ApplyLook(std::min(1.0f, Time::UnscaledDeltaTime() / 0.12f));
}

}  // namespace platform::ui
