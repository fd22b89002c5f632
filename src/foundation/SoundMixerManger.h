#pragma once
// Owns the game's audio mixer ("GameMixer"), whose exposed volumes "SFXParam" and
// "MusicParam" the settings drive, and routes sources to its "SFX" and "Music" groups.
#include <memory>
#include <string_view>

#include "foundation/SingleInstance.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class SoundMixerManger : public SingleInstance<SoundMixerManger> {
 public:
  TIDECROSS_CLONEABLE(SoundMixerManger)

  // The mixer asset; null when it is missing or damaged (the loader logs why), and then
  // volumes have no effect on sound.
  std::shared_ptr<platform::AudioMixer> audioMixer;
  // Set in scenes; nothing reads it.
  platform::Ref<platform::AudioSource> musicSource;

  // Registers and loads the mixer asset.
  void Awake() override;

  // Sets the named exposed parameter, in decibels.
  void SetVolume(std::string_view name, float value);
  // Routes the source to the first group whose path holds subPath ("SFX", "Music"); with
  // no such group the source is left as it was and a warning says so.
  void SetOutputMixerGroup(std::string_view subPath, platform::AudioSource& audioSource);

  // For the sound components: the audio source on `object` (one is added, silent until
  // played, when there is none), routed to subPath through the registered manager unless
  // the scene routed it already. Without a manager it plays straight to the output.
  static platform::AudioSource& SourceFor(platform::GameObject& object, std::string_view subPath);
};

}  // namespace TeamplateGame
