/*
 * Loads the mixer in Awake, sets its parameters by name and gives audio sources their output
 * group. SourceFor is the static way in: it finds or adds a source, then goes through the
 * registered instance to SetOutputMixerGroup. A call made while no instance is registered returns
 * the source without routing it.
 */
#include "foundation/SoundMixerManger.h"

#include <string>

#include "foundation/GameConstant.h"
#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void SoundMixerManger::Awake() {
  SetInstance();
  audioMixer = platform::Service<platform::AudioSystem>().LoadMixer(GameConstant::MixerGamePath);
}

void SoundMixerManger::SetVolume(std::string_view name, float value) {
  if (audioMixer) audioMixer->SetFloat(name, value);
}

void SoundMixerManger::SetOutputMixerGroup(std::string_view subPath, platform::AudioSource& audioSource) {
  const auto groups =
      audioMixer ? audioMixer->FindMatchingGroups(subPath) : std::vector<platform::AudioMixerGroup*>{};
  if (groups.empty()) {
    platform::Log::Warning("SoundMixerManger: no mixer group \"{}\" for {}; its output is unchanged", subPath,
                           audioSource.gameObject().Name());
    return;
  }
  audioSource.OutputAudioMixerGroup(groups.front());
}

platform::AudioSource& SoundMixerManger::SourceFor(platform::GameObject& object, std::string_view subPath) {
  platform::AudioSource* source = object.GetComponent<platform::AudioSource>();
  if (source == nullptr) {
    source = object.AddComponent<platform::AudioSource>();
    // Only an added source is changed; one already on the object keeps its own setting.
    source->PlayOnAwake(false);
  }
  SoundMixerManger* mixer = Instance();
  if (mixer != nullptr && source->OutputAudioMixerGroup() == nullptr)
    mixer->SetOutputMixerGroup(subPath, *source);
  return *source;
}

}  // namespace TeamplateGame
