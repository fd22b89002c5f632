#pragma once
// A FluidSynth synthesizer with a General MIDI SoundFont loaded, played event by event.
#include <memory>
#include <string>

#include "platform/audio/MidiScore.h"
#include "platform/base/Result.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;

namespace platform {

class SoundFontSynth {
 public:
  // Loads the SoundFont (FluidSynth caches sample data, so later loads of one file are quick).
  static Result<std::shared_ptr<SoundFontSynth>> Create(const std::string& soundFontPath, int sampleRate);
  // The SoundFont to use: `chosen` when not empty (empty if that file is missing), else
  // FluidR3_GM, else TimGM6mb; empty when none exists.
  static std::string FindSoundFont(const std::string& chosen = {});
  ~SoundFontSynth();
  SoundFontSynth(const SoundFontSynth&) = delete;
  SoundFontSynth& operator=(const SoundFontSynth&) = delete;

  void Send(const MidiEvent& event);
  // Overwrites `frames` interleaved stereo frames.
  void Render(float* stereo, int frames);
  // Silences every note and puts programs and controllers back to their defaults.
  void Reset();
  const std::string& SoundFontPath() const { return path_; }
  int SampleRate() const { return rate_; }

 private:
  SoundFontSynth() = default;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  std::string path_;
  int rate_ = 0;
};

}  // namespace platform
