/*
 * Turns pointer, focus and enabled conditions into one state, then eases a tint and a scale
 * towards that state's targets. The pointer handlers change two counts; State combines them with
 * interactability and the event system's selection each time it is asked, so no state is stored
 * that could go stale. Update writes the eased values to the graphic and the rect, while OnEnable
 * and OnDisable snap them.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

// The press and hover counts start at zero, so a copy taken while the widget is held down isn't
// pressed itself.
Selectable::Selectable(const Selectable& other)
    : UiComponent(other),
      PointerHandler(other),
      transition(other.transition),
      colors(other.colors),
      pressedScale(other.pressedScale),
      interactable_(other.interactable_) {}

void Selectable::Interactable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  if (!value) {
    // hoverCount_ is kept: a pointer resting on the widget highlights it again as soon as it
    // becomes interactable.
    pressCount_ = 0;
    if (IsSelected()) Service<UiSystem>().Events().SetSelected(nullptr);
  }
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (const Transform* t = &transform(); t != nullptr; t = t->Parent())
    if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>(); group && !group->interactable)
      return false;
  return true;
}

bool Selectable::IsSelected() const {
  UiSystem* ui = FindService<UiSystem>();
  const EventSystem* events = ui ? &ui->Events() : nullptr;
  return events != nullptr && events->Selected() == this;
}

// The order of the tests is the priority. A widget both focused and hovered is Selected, so with
// the default colours it gets 1.08, not 1.12.
SelectionState Selectable::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (IsPressed()) return SelectionState::Pressed;
  if (IsSelected()) return SelectionState::Selected;
  if (IsHovered()) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerExit(const PointerEvent&) { hoverCount_ = std::max(0, hoverCount_ - 1); }

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  ++pressCount_;
}

// A press ignored while disabled can still end here, so the count stops at zero instead of
// reaching -1 and cancelling the next press.
void Selectable::OnPointerUp(const PointerEvent&) { pressCount_ = std::max(0, pressCount_ - 1); }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  Service<UiSystem>().Events().Register(this);
  ApplyTransitionNow();
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  hoverCount_ = 0;
  if (UiSystem* ui = FindService<UiSystem>()) ui->Events().Unregister(this);
  // Must follow the clearing of the counts, or the pressed look would be applied again.
  ApplyTransitionNow();
}

glm::vec4 Selectable::TargetTint() const {
  if (transition != Transition::ColorTint && transition != Transition::ColorTintAndScale)
    return glm::vec4(1.0f);
  switch (State()) {
    case SelectionState::Highlighted:
      return colors.highlighted;
    case SelectionState::Pressed:
      return colors.pressed;
    case SelectionState::Selected:
      return colors.selected;
    case SelectionState::Disabled:
      return colors.disabled;
    default:
      return colors.normal;
  }
}

float Selectable::TargetScale() const {
  const bool scales = transition == Transition::Scale || transition == Transition::ColorTintAndScale;
  return scales && State() == SelectionState::Pressed ? pressedScale : 1.0f;
}

void Selectable::ApplyTransitionNow() {
  tint_ = TargetTint();
  scale_ = TargetScale();
  if (Graphic* g = targetGraphic.Get()) g->tint = tint_;
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->drawScale = scale_;
}

void Selectable::Update() {
  const float dt = Time::UnscaledDeltaTime();
  // The share of the remaining gap closed this frame, so the fade slows as it nears its target.
  // With a 0.1 s fade at 60 frames a second k is about 0.17, and after six frames roughly a third
  // of the gap is left. A zero duration jumps straight to the target.
  const float k = colors.fadeDuration > 0.0f ? std::min(1.0f, dt / colors.fadeDuration) : 1.0f;
  tint_ += (TargetTint() - tint_) * k;
  scale_ += (TargetScale() - scale_) * k;
  if (Graphic* g = targetGraphic.Get()) g->tint = tint_;
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->drawScale = scale_;
}

}  // namespace platform::ui
