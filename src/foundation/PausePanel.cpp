/*
 * Freezes game time while the panel is enabled and offers two ways out, restart and home. Both put
 * the time scale back first, then prefer the level controller and turn to the scene manager only
 * without one.
 */
#include "foundation/PausePanel.h"

#include "foundation/ScenesManager.h"
#include "gameplay/GamePlayManager.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace TeamplateGame {
namespace {

// Called only when there is no level controller, so a missing scene manager is not logged while a
// level can handle the button.
ScenesManager* Scenes() {
  ScenesManager* scenes = ScenesManager::Instance();
  if (!scenes) platform::Log::Error("PausePanel: no ScenesManager on the persistent root; the game stays");
  return scenes;
}

}  // namespace

void PausePanel::OnEnable() { platform::Time::TimeScale(0.0f); }
void PausePanel::OnDisable() { platform::Time::TimeScale(1.0f); }

void PausePanel::RestartGameButton() {
  platform::Time::TimeScale(1.0f);  // the restarted level must not start frozen
  if (GamePlayManager* level = GamePlayManager::Instance())
    level->RestartGamePlay();
  else if (ScenesManager* scenes = Scenes())
    scenes->RestartScene();
}

void PausePanel::BackToHomeSceneButton() {
  // Restored before leaving by either branch, so the home scene does not start with time stopped.
  platform::Time::TimeScale(1.0f);
  if (GamePlayManager* level = GamePlayManager::Instance())
    level->ExitFromGamePlay();
  else if (ScenesManager* scenes = Scenes())
    scenes->GoToHomeScene();
}

}  // namespace TeamplateGame
