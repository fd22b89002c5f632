#pragma once
// The bridge to the daily-rewards facility the app provides (platform::rewards::DailyRewards):
// RewardPalyer claims today's prize; a coin prize goes to the player's coins and "PlayerData"
// is saved. Coins have no other use yet.
#include <optional>

#include "platform/core/Component.h"
#include "platform/rewards/DailyRewards.h"

namespace TeamplateGame {

class DailyReward : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(DailyReward)

  // A uniformly random integer from min up to but excluding max (min when the range is empty).
  static int Reward(int min, int max);
  // Claims today's prize; the prize, or nothing (logged) when there is none to claim.
  std::optional<platform::rewards::Prize> RewardPalyer();
  // Today's state, or nothing without a facility.
  static std::optional<platform::rewards::DailyStatus> Today();
};

}  // namespace TeamplateGame
