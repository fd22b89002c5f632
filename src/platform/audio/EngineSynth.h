#pragma once
// Engine sound made in code: firing impulses through exhaust resonances and combustion noise that
// follow rpm and load, smoothed so gear changes glide instead of jumping.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioStream.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/EngineSoundInput.h"

namespace platform {

// Written by the main thread, read by the audio thread; plain atomics, no lock.
struct EngineSoundControls {
  std::atomic<float> rpm{800.0f};
  std::atomic<float> maxRpm{7000.0f};
  std::atomic<float> load{0.0f};
  std::atomic<float> slip{0.0f};
  std::atomic<bool> shifting{false};
  void Set(const EngineSoundInput& in);
};

// What makes one engine sound unlike another.
struct EngineCharacter {
  int cylinders = 4;  // 1..12
  float idleRpm = 800.0f;
  float loudness = 0.6f;  // peak level near the rev limit at full load
  uint32_t seed = 1;      // varies the roughness so two cars never sound identical
};

// The engine's voice, one per car; follows its controls sample by sample.
class EngineSynth : public AudioStream {
 public:
  EngineSynth(std::shared_ptr<const EngineSoundControls> controls, EngineCharacter character, int sampleRate);
  void Render(float* stereoOut, int frames, double rateScale) override;
  // The firing frequency (Hz) the synth is at now, for tests.
  float FiringFrequency() const;

 private:
  std::shared_ptr<const EngineSoundControls> controls_;
  EngineCharacter character_;
  float rate_;
  float rpm_ = 0.0f;  // smoothed state
  float load_ = 0.0f;
  double crankPhase_ = 0.0;  // fraction of the current firing interval
  static constexpr int kMaxCylinders = 12;
  float pulseGain_ = 1.0f;  // this firing's strength
  float imbalance_[kMaxCylinders] = {};
  int cylinder_ = 0;
  double lope_ = 0.0;
  float noiseLow_ = 0.0f;
  dsp::Resonator body_;
  dsp::Resonator rasp_;
  dsp::Noise noise_;
  bool started_ = false;
};

}  // namespace platform
