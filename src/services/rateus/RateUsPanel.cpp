/*
 * Wires the buttons of two home panels in Awake; each click does its own work and then hides its
 * panel through HideHomePanel. The rate panel's clicks change RateUsManager's record in memory,
 * and the save happens in OnDisable as the panel goes away.
 */
#include "services/rateus/RateUsPanel.h"

#include "foundation/UiHomeSceneController.h"
#include "services/links/GameLinks.h"
#include "services/links/OpenLinksHelper.h"
#include "services/rateus/RateUsManager.h"

namespace TeamplateGame {

void HideHomePanel(platform::GameObject& panel) {
  UiHomeSceneController* stack = UiHomeSceneController::Instance();
  // The empty test must come before back(), which is undefined on an empty container. BackButton
  // is used only when this panel is the newest entry, since it takes no panel to say which one is
  // meant.
  if (stack != nullptr && !stack->currentPanel.empty() && stack->currentPanel.back().Get() == &panel) {
    stack->BackButton();
  } else {
    UiHomeSceneController::ActivePanel(&panel, false);
  }
}

void RateUsPanel::Awake() {
  if (platform::ui::Button* rate = RateUsPButton.Get())
    rate->onClick.Add(*this, [this] { RateUsButtonClick(); });
  if (platform::ui::Button* skip = SkipButton.Get())
    skip->onClick.Add(*this, [this] { SkipRateButtonClick(); });
}

void RateUsPanel::OnEnable() { TimeDuration::OnEnable(); }

void RateUsPanel::OnDisable() {
  // Set before the base call, which records the end of the timing, so that the record carries the
  // panel's name.
  name = gameObject().Name();
  TimeDuration::OnDisable();
  if (RateUsManager* manager = RateUsManager::Instance()) manager->SaveData();
}

void RateUsPanel::RateUsButtonClick() {
  // Has to come before HideHomePanel, because hiding leads to the OnDisable that saves the record.
  if (RateUsManager* manager = RateUsManager::Instance()) manager->IsRated(true);
  OpenLinksHelper::OpenLink(GameLinks::Current().OurGameLinkWeb);
  HideHomePanel(gameObject());
}

void RateUsPanel::SkipRateButtonClick() {
  if (RateUsManager* manager = RateUsManager::Instance()) manager->IsSkipRate(true);
  HideHomePanel(gameObject());
}

void FaceBookLikePanel::Awake() {
  if (platform::ui::Button* like = LikeButton.Get()) like->onClick.Add(*this, [this] { LikeButtonlick(); });
  if (platform::ui::Button* later = LaterButton.Get())
    later->onClick.Add(*this, [this] { LaterButtonClick(); });
}

void FaceBookLikePanel::LikeButtonlick() {
  OpenLinksHelper::OpenLink(GameLinks::Current().ourFaceBookPageWeb);
  HideHomePanel(gameObject());
}

void FaceBookLikePanel::LaterButtonClick() { HideHomePanel(gameObject()); }

}  // namespace TeamplateGame
