/*
 * Asks the achievements service to unlock the entry at count; without a service the call does
 * nothing, and a failure is logged rather than returned to the event that triggered it.
 */
#include "gameplay/achievements/AchievementController.h"

#include "platform/achievements/Achievements.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace TeamplateGame {

void AchievementController::UnlockAchivement() {
  auto* achievements = platform::FindService<platform::achievements::Achievements>();
  if (!achievements) return;
  if (platform::Result<void> unlocked = achievements->Unlock(count); !unlocked)
    platform::Log::Error("AchievementController: {}", unlocked.Error());
}

}  // namespace TeamplateGame
