/*
 * Keeps one audio source and plays the button click on it; until Awake has supplied the source,
 * PlaySoundButton does nothing.
 */
#include "foundation/SoundSystemManager.h"

#include "foundation/GameConstant.h"
#include "foundation/SoundMixerManger.h"
#include "platform/audio/SoundEffects.h"

namespace TeamplateGame {

void SoundSystemManager::Awake() {
  SetInstance();
  source = &SoundMixerManger::SourceFor(gameObject(), GameConstant::SFXPSubPath);
  if (!ButtonSound) ButtonSound = platform::SoundEffects::Click();
}

void SoundSystemManager::PlaySoundButton() {
  if (source && ButtonSound) source->PlayOneShot(ButtonSound);
}

}  // namespace TeamplateGame
