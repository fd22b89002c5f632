#include "foundation/ButtonClickSound.h"

#include "foundation/SoundSystemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace TeamplateGame {

void ButtonClickSound::Awake() {
  currentButton = gameObject().GetComponent<platform::ui::Button>();
  if (!currentButton) {
    platform::Log::Warning("ButtonClickSound on {}: no Button on the object, so no click sound",
                           gameObject().Name());
    return;
  }
  // The handler holds a handle to this component, so it falls silent once it is removed.
  currentButton->onClick.Add([self = platform::Ref<ButtonClickSound>(this)] {
    if (!self) return;
    if (SoundSystemManager* sounds = SoundSystemManager::Instance()) sounds->PlaySoundButton();
  });
}

}  // namespace TeamplateGame
