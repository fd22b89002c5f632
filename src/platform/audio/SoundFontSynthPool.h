#pragma once
// Loaded synthesizers kept between tracks.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundFontSynth.h"
#include "platform/base/Result.h"

namespace platform {

// Synthesizers kept for reuse, so changing tracks does not reload the SoundFont. Main thread only.
class SoundFontSynthPool {
 public:
  static std::shared_ptr<SoundFontSynthPool> Shared();
  Result<std::shared_ptr<SoundFontSynth>> Acquire(const std::string& soundFontPath, int sampleRate);
  // Takes back a synthesizer the audio thread no longer uses.
  void Release(std::shared_ptr<SoundFontSynth> synth);

 private:
  std::vector<std::shared_ptr<SoundFontSynth>> idle_;
};

}  // namespace platform
