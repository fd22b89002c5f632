#pragma once
// The daily-reward panel of the home screen: today's prize and its place in the seven-day
// cycle, Claim (through DailyReward.RewardPalyer; disabled once today is claimed) and
// "Remind me", which schedules a reminder notification.
#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class DailyReward;

class DailyRewardPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(DailyRewardPanel)

  platform::Ref<platform::ui::Text> prizeText;  // "+50"
  platform::Ref<platform::ui::Text> dayText;    // "3 / 7"
  platform::Ref<platform::ui::Button> claimButton;
  platform::Ref<platform::ui::Button> remindButton;
  platform::Ref<DailyReward> reward;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Claim();
  void RemindMe();
  // Shows today's state.
  void Refresh();
};

}  // namespace TeamplateGame
