#pragma once
// Plays a random clip of a sound bank on the audio source of its own object, routed to
// "SFX", with a random pitch; the bank can be chosen by the material of what was hit.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace TeamplateGame {

using SoundBank = platform::SoundBank;

struct MaterialAudioOverride {
  std::vector<std::shared_ptr<const platform::Material>> materials;
  std::vector<SoundBank> banks;
};

class RandomAudioPlayer : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(RandomAudioPlayer)

  bool randomizePitch = true;
  float pitchRandomRange = 0.2f;
  float playDelay = 0.0f;  // seconds
  SoundBank defaultBank;
  std::vector<MaterialAudioOverride> overrides;
  bool playing = false;  // nothing reads these two
  bool canPlay = false;
  platform::Ref<platform::AudioSource> m_Audiosource;
  // Banks by material name: a renderer's own copy of a material plays what the original does.
  std::unordered_map<std::string, std::vector<SoundBank>> m_Lookup;

  // The clip PlayRandomClip() played last.
  const std::shared_ptr<platform::AudioClip>& clip() const { return clip_; }

  // Takes (or adds) its source and builds the lookup; a later override wins for a material
  // listed twice.
  void Awake() override;

  // With a material: a random clip of its bank `bankId` (the default bank when the material
  // has no overrides or 0 <= bankId < its banks fails), started after playDelay. Null, and
  // nothing played, with no material, an empty bank or an empty entry.
  std::shared_ptr<platform::AudioClip> PlayRandomClip(const platform::Material* overrideMaterial, int bankId);
  // A random clip of the default bank, kept in clip().
  std::shared_ptr<platform::AudioClip> PlayRandomClip();

 private:
  std::shared_ptr<platform::AudioClip> PlayFrom(const SoundBank& bank);

  std::shared_ptr<platform::AudioClip> clip_;
};

}  // namespace TeamplateGame
