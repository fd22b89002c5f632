/*
 * Connects a button's click to a scene change through the loading scene. The handler is added in
 * Start, once a button is found; without one, a warning names the object and the scene.
 */
#include "foundation/OpenScene.h"

#include "foundation/ScenesManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void OpenScene::Start() {
  if (!CurrentButton) CurrentButton = gameObject().GetComponent<platform::ui::Button>();
  platform::ui::Button* button = CurrentButton.Get();
  if (button == nullptr) {
    platform::Log::Warning("OpenScene on {}: no button, so \"{}\" cannot be opened", gameObject().Name(),
                           SceneName);
    return;
  }
  // SceneName is read on each click, so a name changed after Start still takes effect.
  button->onClick.Add(*this, [this] { OpenSceneButtonClick(); });
}

void OpenScene::OpenSceneButtonClick() {
  if (ScenesManager* scenes = ScenesManager::Instance()) scenes->OpenSceneAfterIntermediate(SceneName);
}

}  // namespace TeamplateGame
