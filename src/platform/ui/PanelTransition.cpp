/*
 * Fades and slides a panel by moving t_ between 0 and 1, with direction_ choosing the way. Open
 * and Close only set the direction or activate the object; Update advances t_, and Apply turns it
 * into alpha, interactability and position.
 */
#include "platform/ui/PanelTransition.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void PanelTransition::Awake() {
  if (gameObject().GetComponent<CanvasGroup>() == nullptr) gameObject().AddComponent<CanvasGroup>();
}

void PanelTransition::OnEnable() {
  // Read only once: a finished close leaves the panel at rest_ + slide, so reading it again would
  // shift the panel by 24 units per opening.
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && !haveRest_) {
    rest_ = rt->anchoredPosition;
    haveRest_ = true;
  }
  t_ = 0.0f;
  direction_ = 1.0f;
  Apply();
}

void PanelTransition::Open() {
  if (!gameObject().ActiveSelf()) {
    gameObject().SetActive(true);  // OnEnable starts the fade
    return;
  }
  direction_ = 1.0f;
}

void PanelTransition::Close() {
  if (!gameObject().ActiveInHierarchy()) return;
  direction_ = -1.0f;
}

void PanelTransition::Update() {
  // A duration of zero or less finishes in one update.
  const float step = duration > 0.0f ? Time::UnscaledDeltaTime() / duration : 1.0f;
  t_ = std::clamp(t_ + direction_ * step, 0.0f, 1.0f);
  Apply();
  if (direction_ < 0.0f && t_ <= 0.0f) {
    direction_ = 1.0f;
    gameObject().SetActive(false);
  }
}

void PanelTransition::Apply() {
  // Ease out: quick start, gentle landing.
  const float e = 1.0f - (1.0f - t_) * (1.0f - t_);
  if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
    group->alpha = e;
    group->interactable = t_ >= 1.0f || direction_ > 0.0f;
  }
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && haveRest_)
    rt->anchoredPosition = rest_ + slide * (1.0f - e);
}

}  // namespace platform::ui
