/*
 * Picks a clip from a sound bank and plays it on a source fetched in Awake. Both public overloads
 * only choose the bank and leave the drawing, pitch and playback to PlayFrom, which plays nothing
 * until Awake has set the source.
 */
#include "foundation/RandomAudioPlayer.h"

#include "foundation/GameConstant.h"
#include "foundation/SoundMixerManger.h"
#include "platform/core/Random.h"

namespace TeamplateGame {

void RandomAudioPlayer::Awake() {
  m_Audiosource = &SoundMixerManger::SourceFor(gameObject(), GameConstant::SFXPSubPath);
  m_Lookup.clear();
  for (const MaterialAudioOverride& entry : overrides)
    for (const auto& material : entry.materials)
      if (material) m_Lookup[material->Name()] = entry.banks;
}

std::shared_ptr<platform::AudioClip> RandomAudioPlayer::PlayRandomClip(
    const platform::Material* overrideMaterial, int bankId) {
  if (overrideMaterial == nullptr) return nullptr;
  const SoundBank* bank = &defaultBank;
  // An id outside the override's banks falls back to the default bank: with two banks, ids 0 and 1
  // select one, while 2 and -1 do not.
  if (auto found = m_Lookup.find(overrideMaterial->Name()); found != m_Lookup.end()) {
    const std::vector<SoundBank>& banks = found->second;
    if (bankId >= 0 && bankId < static_cast<int>(banks.size()))
      bank = &banks[static_cast<std::size_t>(bankId)];
  }
  return PlayFrom(*bank);
}

std::shared_ptr<platform::AudioClip> RandomAudioPlayer::PlayRandomClip() {
  // A null result is stored too, so clip() is null after a call that played nothing. The material
  // overload leaves clip() unchanged.
  clip_ = PlayFrom(defaultBank);
  return clip_;
}

std::shared_ptr<platform::AudioClip> RandomAudioPlayer::PlayFrom(const SoundBank& bank) {
  if (bank.clips.empty() || !m_Audiosource) return nullptr;
  std::shared_ptr<platform::AudioClip> chosen =
      bank.clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(bank.clips.size())))];
  if (!chosen) return nullptr;
  // The pitch is set on every play because the source keeps its last value. A range of 0.2 gives a
  // pitch between 0.8 and 1.2.
  m_Audiosource->Pitch(
      randomizePitch ? platform::Random::Range(1.0f - pitchRandomRange, 1.0f + pitchRandomRange) : 1.0f);
  m_Audiosource->Clip(chosen);
  m_Audiosource->PlayDelayed(playDelay);
  return chosen;
}

}  // namespace TeamplateGame
