/*
 * Handles a panel's back action and decides which back button answers the back key. Enabled
 * buttons register themselves in a shared list, in the order they were enabled, and PressNewest
 * walks it from the end to the first usable one. A click and the back key meet in OnClick, which
 * sends its event, pops the home stack and asks for an ad; a missing manager just skips its step.
 */
#include "foundation/BackButton.h"

#include <algorithm>
#include <vector>

#include "foundation/GameConstant.h"
#include "foundation/UiHomeSceneController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PanelTransition.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

namespace {

// Enabled back buttons, oldest first.
std::vector<platform::Ref<BackButton>>& LiveButtons() {
  static std::vector<platform::Ref<BackButton>> buttons;
  return buttons;
}

void Send(std::string_view event) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

}  // namespace

void BackButton::Awake() { button = gameObject().GetComponent<platform::ui::Button>(); }

void BackButton::Start() {
  if (platform::ui::Button* own = button.Get()) own->onClick.Add(*this, [this] { OnClick(); });
}

void BackButton::OnEnable() {
  auto& live = LiveButtons();
  // Removes this button's old entry before appending, so it appears once and counts as the newest;
  // dead references go at the same time.
  std::erase_if(live, [this](const platform::Ref<BackButton>& entry) { return !entry || entry == this; });
  live.emplace_back(this);
}

void BackButton::OnDisable() {
  std::erase_if(LiveButtons(),
                [this](const platform::Ref<BackButton>& entry) { return !entry || entry == this; });
}

bool BackButton::Usable() const {
  const auto* panel = gameObject().GetComponentInParent<platform::ui::PanelTransition>();
  const platform::ui::Button* own = button.Get();
  return IsActiveAndEnabled() && (panel == nullptr || !panel->Closing()) && own != nullptr &&
         own->IsInteractable();
}

bool BackButton::PressNewest() {
  const auto live = LiveButtons();  // a click may enable or disable others
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    if (BackButton* candidate = it->Get(); candidate != nullptr && candidate->Usable()) {
      candidate->OnBackKey();
      return true;
    }
  }
  return false;
}

void BackButton::OnBackKey() {
  // A back key press sends two events, this one and then the one from OnClick.
  Send(GameConstant::BackButtonMobile_analaytics);
  OnClick();
}

void BackButton::OnClick() {
  Send(GameConstant::BackButtonClick_analaytics);
  if (UiHomeSceneController* stack = UiHomeSceneController::Instance()) stack->BackButton();
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

}  // namespace TeamplateGame
