#pragma once
// Base of the widgets a player operates (button, toggle, slider, drop-down, input field):
// interactable flag, normal/hover/pressed/focused/disabled states with colour and scale
// transitions, keyboard and gamepad focus.
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiKey.h"

namespace platform::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint, Scale, ColorTintAndScale };

struct ColorBlock {
  glm::vec4 normal{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 highlighted{1.12f, 1.12f, 1.12f, 1.0f};
  glm::vec4 pressed{0.82f, 0.82f, 0.82f, 1.0f};
  glm::vec4 selected{1.08f, 1.08f, 1.08f, 1.0f};
  glm::vec4 disabled{0.7f, 0.7f, 0.7f, 0.5f};
  float fadeDuration = 0.1f;  // seconds, unscaled
};

class Selectable : public UiComponent, public PointerHandler {
 public:
  bool Interactable() const { return interactable_; }
  void Interactable(bool value);
  // Interactable here and not inside a non-interactable canvas group.
  bool IsInteractable() const;

  Transition transition = Transition::ColorTintAndScale;
  ColorBlock colors;
  float pressedScale = 0.96f;
  // The graphic tinted by the transition (usually the widget's own background).
  Ref<Graphic> targetGraphic;

  // Held down by at least one pointer.
  bool IsPressed() const { return pressCount_ > 0; }
  bool IsHovered() const { return hoverCount_ > 0; }
  bool IsSelected() const;
  SelectionState State() const;

  // Enter or the gamepad's A while focused.
  virtual void OnSubmit() {}
  // An arrow while focused; true when the widget used it (a slider steps) instead of
  // letting focus move.
  virtual bool OnMove(MoveDirection) { return false; }
  // Focus arrived or left (keyboard, gamepad or a click).
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  // Keys and text while focused (an input field edits with them); true when used.
  virtual bool OnKey(UiKey, KeyModifiers) { return false; }
  virtual bool OnTextInput(std::string_view) { return false; }
  virtual bool OnTextComposition(std::string_view, int /*cursor*/) { return false; }

  void OnPointerEnter(const PointerEvent&) override { ++hoverCount_; }
  void OnPointerExit(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  // Snaps the transition to the current state (no fade).
  void ApplyTransitionNow();

 private:
  glm::vec4 TargetTint() const;
  float TargetScale() const;

  bool interactable_ = true;
  int pressCount_ = 0;
  int hoverCount_ = 0;
  glm::vec4 tint_{1.0f};
  float scale_ = 1.0f;
};

}  // namespace platform::ui
