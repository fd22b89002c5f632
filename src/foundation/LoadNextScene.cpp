/*
 * Passes the loading scene's delay and slider to the scene manager once, in Start; without a
 * manager it logs an error and loads nothing.
 */
#include "foundation/LoadNextScene.h"

#include "foundation/ScenesManager.h"
#include "platform/base/Log.h"

namespace TeamplateGame {

void LoadNextScene::Start() {
  ScenesManager* scenes = ScenesManager::Instance();
  if (scenes == nullptr) {
    platform::Log::Error("LoadNextScene: no ScenesManager on the persistent root; nothing to load");
    return;
  }
  scenes->ProgressLoading(delayLoadingTime, loadingSlider);
}

}  // namespace TeamplateGame
