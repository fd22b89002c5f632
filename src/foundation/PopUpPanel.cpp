/*
 * Connects the two buttons to their handlers, both of which end in Hide, and names the
 * showing-time record when the panel is disabled.
 */
#include "foundation/PopUpPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/PanelTransition.h"
#include "services/links/OpenLinksHelper.h"

namespace TeamplateGame {

void PopUpPanel::Awake() {
  if (platform::ui::Button* like = LikeButton.Get()) like->onClick.Add(*this, [this] { LikeButtonClick(); });
  if (platform::ui::Button* later = LaterButton.Get())
    later->onClick.Add(*this, [this] { LaterButtonClick(); });
}

void PopUpPanel::OnDisable() {
  // Set before the base call, so that the time is recorded under the object's current name.
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void PopUpPanel::LikeButtonClick() {
  OpenLinksHelper::OpenLink(Link);
  Hide();
}

void PopUpPanel::LaterButtonClick() { Hide(); }

void PopUpPanel::Hide() {
  // A PanelTransition is left to do the closing itself; without one the object is switched off at
  // once.
  if (auto* transition = gameObject().GetComponent<platform::ui::PanelTransition>())
    transition->Close();
  else
    gameObject().SetActive(false);
}

}  // namespace TeamplateGame
