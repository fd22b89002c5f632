#include "platform/audio/EngineSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Dsp.h"

namespace platform {
using dsp::kTwoPi;

void EngineSoundControls::Set(const EngineSoundInput& in) {
  rpm.store(std::max(0.0f, in.rpm), std::memory_order_relaxed);
  maxRpm.store(std::max(1000.0f, in.maxRpm), std::memory_order_relaxed);
  load.store(std::clamp(in.load, 0.0f, 1.0f), std::memory_order_relaxed);
  slip.store(std::clamp(in.slip, 0.0f, 1.0f), std::memory_order_relaxed);
  shifting.store(in.shifting, std::memory_order_relaxed);
}

EngineSynth::EngineSynth(std::shared_ptr<const EngineSoundControls> controls, EngineCharacter character,
                         int sampleRate)
    : controls_(std::move(controls)),
      character_(character),
      rate_(static_cast<float>(sampleRate)),
      noise_(character.seed) {
  character_.cylinders = std::clamp(character_.cylinders, 1, kMaxCylinders);
  for (float& i : imbalance_) i = 0.12f * noise_.White();
}

float EngineSynth::FiringFrequency() const {
  return rpm_ / 60.0f * static_cast<float>(character_.cylinders) / 2.0f;
}

void EngineSynth::Render(float* out, int frames, double rateScale) {
  const float maxRpm = controls_->maxRpm.load(std::memory_order_relaxed);
  const float idle = std::min(character_.idleRpm, 0.5f * maxRpm);
  const float targetRpm =
      std::clamp(controls_->rpm.load(std::memory_order_relaxed), 0.6f * idle, 1.05f * maxRpm);
  float targetLoad = controls_->load.load(std::memory_order_relaxed);
  if (controls_->shifting.load(std::memory_order_relaxed)) targetLoad *= 0.25f;
  if (!started_) {
    rpm_ = targetRpm;
    load_ = targetLoad;
    started_ = true;
  }
  // Time constants: revs glide over ~50 ms (a gear change sweeps, it does not step), load over ~80 ms.
  const float rpmCoef = 1.0f - std::exp(-1.0f / (0.05f * rate_));
  const float loadCoef = 1.0f - std::exp(-1.0f / (0.08f * rate_));
  const float cylinders = static_cast<float>(character_.cylinders);
  const auto scale = static_cast<float>(rateScale);

  for (int start = 0; start < frames; start += 64) {
    const int n = std::min(64, frames - start);
    const float rev = std::clamp((rpm_ - idle) / std::max(1.0f, maxRpm - idle), 0.0f, 1.0f);
    const float firing = rpm_ / 60.0f * cylinders / 2.0f * scale;
    // The exhaust's body follows the firing a little; the rasp brightens with load and revs.
    body_.Tune(110.0f + 0.9f * firing, 60.0f + 0.3f * firing, rate_);
    rasp_.Tune((700.0f + 900.0f * load_ + 500.0f * rev) * scale, 260.0f + 200.0f * load_, rate_);
    const float level = character_.loudness * (0.35f + 0.4f * rev + 0.25f * load_);
    const float thumpMix = 0.9f;
    const float raspMix = 0.25f + 1.1f * load_ * (0.4f + 0.6f * rev);
    const float hum = 0.35f + 0.25f * load_;
    const float air = 0.04f + 0.12f * load_ * rev;
    for (int i = 0; i < n; ++i) {
      rpm_ += (targetRpm - rpm_) * rpmCoef;
      load_ += (targetLoad - load_) * loadCoef;
      // One phase per firing interval; a firing excites the resonators with a fractional impulse.
      // An idling engine hunts a little around its speed.
      lope_ += 1.7 / rate_;
      const float hunt = 1.0f + 0.015f * (1.0f - rev) * std::sin(kTwoPi * static_cast<float>(lope_));
      const double step = static_cast<double>(rpm_ * hunt / 60.0f * cylinders / 2.0f * scale) / rate_;
      crankPhase_ += step;
      float impulse = 0.0f;
      if (crankPhase_ >= 1.0) {
        crankPhase_ -= 1.0;
        // Cylinders never fire quite alike (a fixed pattern gives the half-order burble) and no two
        // cycles are the same (roughness, strongest at idle).
        cylinder_ = (cylinder_ + 1) % character_.cylinders;
        pulseGain_ = 1.0f + imbalance_[cylinder_ % kMaxCylinders] + (0.18f - 0.1f * rev) * noise_.White();
        impulse = pulseGain_;
      }
      const auto phase = static_cast<float>(crankPhase_);
      const float burst = std::exp(-phase * 7.0f) * pulseGain_;  // combustion noise after each firing
      const float thump = body_.Step(impulse * 18.0f);
      const float crackle = rasp_.Step(impulse * 6.0f + noise_.White() * burst * 0.6f);
      noiseLow_ += (noise_.White() - noiseLow_) * 0.05f;
      const float v = hum * std::sin(kTwoPi * phase) * (0.7f + 0.3f * pulseGain_) + thumpMix * thump +
                      raspMix * crackle + air * noiseLow_ * 4.0f;
      // Gentle saturation: warmer under load and never past full scale.
      const float y = std::tanh(v * level * 1.4f) / 1.4f;
      out[2 * (start + i)] = y;
      out[2 * (start + i) + 1] = y;
    }
  }
}

}  // namespace platform
