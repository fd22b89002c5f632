/*
 * Hands out an idle synthesizer whose SoundFont path and sample rate both match, creating one
 * otherwise, and resets returned ones before keeping them for reuse.
 */
#include "platform/audio/SoundFontSynthPool.h"

namespace platform {

std::shared_ptr<SoundFontSynthPool> SoundFontSynthPool::Shared() {
  static const auto pool = std::make_shared<SoundFontSynthPool>();
  return pool;
}

Result<std::shared_ptr<SoundFontSynth>> SoundFontSynthPool::Acquire(const std::string& soundFontPath,
                                                                    int sampleRate) {
  for (auto it = idle_.begin(); it != idle_.end(); ++it) {
    if ((*it)->SoundFontPath() == soundFontPath && (*it)->SampleRate() == sampleRate) {
      auto synth = *it;
      idle_.erase(it);
      return synth;
    }
  }
  return SoundFontSynth::Create(soundFontPath, sampleRate);
}

void SoundFontSynthPool::Release(std::shared_ptr<SoundFontSynth> synth) {
  if (!synth) return;
  synth->Reset();
  // At most four idle synthesizers are kept; with four already waiting, the pool drops its
  // reference here.
  if (idle_.size() < 4) idle_.push_back(std::move(synth));
}

}  // namespace platform
