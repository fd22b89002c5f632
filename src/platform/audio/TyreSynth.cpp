/*
 * Turns the shared slip value into squeal by passing white noise through a tuned resonator. Render
 * reads the slip once per call, retunes the resonator every 64 frames and smooths the loudness
 * frame by frame, then writes the same sample to both sides.
 */
#include "platform/audio/TyreSynth.h"

#include <cmath>

namespace platform {

using dsp::kTwoPi;

TyreSynth::TyreSynth(std::shared_ptr<const EngineSoundControls> controls, int sampleRate, uint32_t seed)
    : controls_(std::move(controls)), rate_(static_cast<float>(sampleRate)), noise_(seed + 0x51ED) {}

void TyreSynth::Render(float* out, int frames, double rateScale) {
  const float target = dsp::Smoothstep(0.15f, 0.6f, controls_->slip.load(std::memory_order_relaxed));
  // A 0.06 s time constant: about 63 % of a change in target is covered after 60 ms.
  const float coef = 1.0f - std::exp(-1.0f / (0.06f * rate_));
  for (int start = 0; start < frames; start += 64) {
    const int n = std::min(64, frames - start);
    wobble_ += 64.0 * 5.3 / rate_;
    const float centre = (1050.0f + 250.0f * level_) *
                         (1.0f + 0.05f * std::sin(kTwoPi * static_cast<float>(wobble_))) *
                         static_cast<float>(rateScale);
    squeal_.Tune(centre, 45.0f, rate_);
    for (int i = 0; i < n; ++i) {
      level_ += (target - level_) * coef;
      const float y = level_ <= 1e-5f ? 0.0f : squeal_.Step(noise_.White()) * 9.0f * level_;
      out[2 * (start + i)] = std::tanh(y) * 0.5f;
      out[2 * (start + i) + 1] = std::tanh(y) * 0.5f;
    }
  }
}

}  // namespace platform
