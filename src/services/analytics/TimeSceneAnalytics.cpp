/*
 * Sets name from the active scene before the base OnDisable runs; with no active scene the earlier
 * name stays.
 */
#include "services/analytics/TimeSceneAnalytics.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace TeamplateGame {

void TimeSceneAnalytics::OnEnable() { TimeDuration::OnEnable(); }

void TimeSceneAnalytics::OnDisable() {
  if (const platform::Scene* scene = platform::SceneManager::GetActiveScene()) name = scene->Name();
  TimeDuration::OnDisable();
}

}  // namespace TeamplateGame
