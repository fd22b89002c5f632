#pragma once
// Plays the shared button click on the audio source of its own object, routed to "SFX".
#include <memory>

#include "foundation/SingleInstance.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class SoundSystemManager : public SingleInstance<SoundSystemManager> {
 public:
  TIDECROSS_CLONEABLE(SoundSystemManager)

  // The click; the engine's own click sound unless a scene sets another.
  std::shared_ptr<platform::AudioClip> ButtonSound;
  platform::Ref<platform::AudioSource> source;

  // Registers, takes (or adds) its source and routes it to "SFX".
  void Awake() override;
  // Plays ButtonSound once over whatever the source plays.
  void PlaySoundButton();
};

}  // namespace TeamplateGame
