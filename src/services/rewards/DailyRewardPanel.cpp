/*
 * Shows the day's reward state and handles the claim and reminder buttons. Refresh reads the state
 * anew through DailyReward::Today and runs on each enable and after each claim, so the panel keeps
 * no copy of its own.
 */
#include "services/rewards/DailyRewardPanel.h"

#include <string>

#include "foundation/LocalizedText.h"
#include "services/notify/NotficationGameManager.h"
#include "services/rewards/DailyReward.h"

namespace TeamplateGame {

void DailyRewardPanel::Awake() {
  if (platform::ui::Button* claim = claimButton.Get()) claim->onClick.Add(*this, [this] { Claim(); });
  if (platform::ui::Button* remind = remindButton.Get()) remind->onClick.Add(*this, [this] { RemindMe(); });
}

void DailyRewardPanel::OnEnable() {
  TimeDuration::OnEnable();
  Refresh();
}

void DailyRewardPanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void DailyRewardPanel::Claim() {
  if (DailyReward* daily = reward.Get()) daily->RewardPalyer();
  // Runs whether or not the claim succeeded, so the button follows the service's state and not the
  // click.
  Refresh();
}

void DailyRewardPanel::RemindMe() {
  if (NotficationGameManager* notifications = NotficationGameManager::Instance())
    notifications->SendNotification(Localized("Reminder_Text"), Localized("Reminder_Message"));
}

void DailyRewardPanel::Refresh() {
  const auto today = DailyReward::Today();
  if (platform::ui::Text* prize = prizeText.Get())
    prize->text(today ? "+" + std::to_string(today->prize.amount) : std::string("-"));
  // cycleDay counts from 0, so 2 is shown as "3 / 7".
  if (platform::ui::Text* day = dayText.Get())
    day->text(today ? std::to_string(today->cycleDay + 1) + " / 7" : std::string());
  // Without a state the first test fails, so canClaim is not read and the button is disabled.
  if (platform::ui::Button* claim = claimButton.Get()) claim->Interactable(today && today->canClaim);
}

}  // namespace TeamplateGame
