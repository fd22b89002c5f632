/*
 * Claims the day's prize from the DailyRewards service and, for a coin prize, adds the amount to
 * PlayerManager's coins and saves them. The service decides whether a claim is allowed; this code
 * acts on its result.
 */
#include "services/rewards/DailyReward.h"

#include "foundation/PlayerManager.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace TeamplateGame {

using platform::rewards::DailyRewards;

int DailyReward::Reward(int min, int max) { return platform::Random::Range(min, max); }

std::optional<platform::rewards::DailyStatus> DailyReward::Today() {
  DailyRewards* rewards = platform::FindService<DailyRewards>();
  if (rewards == nullptr) return std::nullopt;
  return rewards->Today();
}

std::optional<platform::rewards::Prize> DailyReward::RewardPalyer() {
  DailyRewards* rewards = platform::FindService<DailyRewards>();
  if (rewards == nullptr) {
    platform::Log::Warning("Daily reward: no daily-rewards facility");
    return std::nullopt;
  }
  platform::Result<platform::rewards::Prize> prize = rewards->Claim();
  if (!prize) {
    // Logged as information, not as an error, since having nothing to claim is an ordinary answer.
    platform::Log::Info("Daily reward: {}", prize.Error());
    return std::nullopt;
  }
  platform::Log::Info("Daily reward claimed: {} {}", prize->amount, prize->type);
  if (prize->type == "coins") {
    if (PlayerManager* player = PlayerManager::Instance()) {
      player->Coins(player->Coins() + prize->amount);
      player->SaveData();
    } else {
      platform::Log::Error("Daily reward: {} coins claimed with no player record to add them to",
                           prize->amount);
    }
  }
  // Coins have already been added by now when a player record exists, so a caller should use the
  // prize for display and not credit it again.
  return *prize;
}

}  // namespace TeamplateGame
