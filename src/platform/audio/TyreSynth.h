#pragma once
// Tyre squeal made in code: resonant noise that rises with the slip of the worst tyre.
#include <memory>

#include "platform/audio/AudioStream.h"
#include "platform/audio/Dsp.h"
#include "platform/audio/EngineSynth.h"

namespace platform {

// The tyres' voice, one per car; silent while the tyres grip.
class TyreSynth : public AudioStream {
 public:
  TyreSynth(std::shared_ptr<const EngineSoundControls> controls, int sampleRate, uint32_t seed = 7);
  void Render(float* stereoOut, int frames, double rateScale) override;

 private:
  std::shared_ptr<const EngineSoundControls> controls_;
  float rate_;
  float level_ = 0.0f;
  dsp::Resonator squeal_;
  double wobble_ = 0.0;
  dsp::Noise noise_;
};

}  // namespace platform
