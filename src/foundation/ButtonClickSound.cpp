/*
 * On Awake, takes the Button on its own object and adds a click handler that looks up
 * SoundSystemManager at each press, so a press without a manager is simply silent.
 */
#include "foundation/ButtonClickSound.h"

#include "foundation/SoundSystemManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void ButtonClickSound::Awake() {
  currentButton = gameObject().GetComponent<platform::ui::Button>();
  if (!currentButton) {
    platform::Log::Warning("ButtonClickSound on {}: no Button on the object, so no click sound",
                           gameObject().Name());
    return;
  }
  currentButton->onClick.Add(*this, [] {
    if (SoundSystemManager* sounds = SoundSystemManager::Instance()) sounds->PlaySoundButton();
  });
}

}  // namespace TeamplateGame
