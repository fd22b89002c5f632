/*
 * Turns the player's car touching the trigger into a won level. OnTriggerEnter filters the
 * contacts, and Finish does its work once, telling the panel, the timer and the level records.
 */
#include "gameplay/levels/EndPoint.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerOwnership.h"
#include "gameplay/levels/CompleteLevelPanel.h"
#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/levels/PreviewTimeLevel.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace TeamplateGame {

void EndPoint::OnTriggerEnter(platform::Collider& other) {
  const platform::GameObject* car = GamePlayManager::PlayerCar();
  const platform::Rigidbody* body = other.AttachedRigidbody();
  // Compared through the attached rigidbody, so any collider belonging to the car's body counts.
  if (!car || !body || &body->gameObject() != car || !IsMine(*car)) return;
  Finish();
}

bool EndPoint::Finish() {
  if (finished_) return false;
  finished_ = true;
  LevelDataManager* levels = LevelDataManager::Instance();
  const bool next = levels && levels->HasNextLevelInMap();
  if (CompleteLevelPanel* panel = CompleteLevelPanel::Instance())
    panel->ShowPanel(CompleteLevelPanel::Meaning(CompleteLevelPanel::kLevelCompletedKey), next);
  // Stops the countdown, which could otherwise still run out and put the time-over title on the
  // panel.
  if (PreviewTimeLevel* timer = PreviewTimeLevel::Instance()) timer->end = true;
  // After index 9 of map 1 the key is "110", which matches no default record.
  if (levels && !levels->UnlockByKey(levels->NextLevelKey()))
    platform::Log::Info("EndPoint: {} was the map's last level; nothing to unlock",
                        levels->CurrentLevelIndex);
  return true;
}

}  // namespace TeamplateGame
