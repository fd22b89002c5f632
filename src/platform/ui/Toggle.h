#pragma once
// An on/off switch, alone or in a ToggleGroup (one of several). A knob and a track,
// when set, animate between the off and on looks.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  TIDECROSS_CLONEABLE(Toggle)
  Toggle() = default;
  Toggle(const Toggle& other);

  bool IsOn() const { return isOn_; }
  // Changing the state raises onValueChanged (as a player's tap would); the same state raises nothing.
  void IsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  // The group, or null (also once the group is destroyed).
  ToggleGroup* Group() const;
  void Group(ToggleGroup* group);

  // Bind a listener to its component so it dies with it: onValueChanged.Add(*this, fn).
  Event<bool> onValueChanged;
  // Shown when on (a check mark); optional.
  Ref<Graphic> graphic;
  // A switch look: the knob slides from the track's left to its right; the track's
  // colour goes from offColor to onColor. Both optional.
  Ref<RectTransform> knob;
  Ref<Graphic> track;
  glm::vec4 offColor{0.3f, 0.34f, 0.4f, 1.0f};
  glm::vec4 onColor{0.12f, 0.63f, 0.95f, 1.0f};

  void OnPointerClick(const PointerEvent&) override;
  void OnSubmit() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  void Set(bool on, bool notify);
  void ApplyLook(float k);

  bool isOn_ = false;
  float shown_ = 0.0f;  // animated 0 (off) .. 1 (on)
  Ref<ToggleGroup> group_;
};

}  // namespace platform::ui
