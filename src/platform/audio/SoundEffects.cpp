/*
 * Builds each effect sample by sample from sines and filtered noise shaped by envelopes. Levels
 * inside a generator are only relative, because Finish rescales the result to the requested peak
 * before making the clip.
 */
#include "platform/audio/SoundEffects.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Dsp.h"

namespace platform {
namespace {

using dsp::kTwoPi;

constexpr float kRate = static_cast<float>(SoundEffects::kRate);

}  // namespace

std::vector<float> SoundEffects::Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

std::shared_ptr<AudioClip> SoundEffects::Finish(std::string name, std::vector<float> s, float peak,
                                                bool loops) {
  float top = 0.0f;
  for (float v : s) top = std::max(top, std::fabs(v));
  // An all-zero buffer gets scale 0, which avoids dividing by zero.
  const float scale = top > 0.0f ? peak / top : 0.0f;
  // 48 samples are 1 ms at 48 kHz; shorter clips fade over their whole length. A loop gets no
  // fade, which would be heard as a dip at every repeat.
  const size_t tail = loops ? 0 : std::min<size_t>(s.size(), 48);
  for (size_t i = 0; i < s.size(); ++i) {
    const size_t left = s.size() - 1 - i;
    s[i] *= scale * (left < tail ? static_cast<float>(left) / static_cast<float>(tail) : 1.0f);
  }
  return AudioClip::FromSamples(std::move(name), std::move(s), 1, SoundEffects::kRate);
}

void SoundEffects::Blip(std::vector<float>& s, float start, float hz, float rise, float decay,
                        float amplitude, bool wrap) {
  // After 5 / decay seconds the envelope is down to e^-5, under 1%, so stopping there is barely
  // audible. A decay of 50 gives 0.1 s, or 4800 samples.
  const auto length = static_cast<size_t>(5.0f / decay * kRate);
  double phase = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Summing the phase step by step keeps the wave continuous while the pitch changes.
    phase += hz * (1.0f + rise * t) / kRate;
    // The second factor ramps up over 0.5 ms to avoid a click at the start.
    const float env = std::exp(-t * decay) * std::min(1.0f, t * 2000.0f);
    size_t at = static_cast<size_t>(start * kRate) + i;
    if (at >= s.size()) {
      if (!wrap) break;
      at %= s.size();
    }
    s[at] += amplitude * env * std::sin(kTwoPi * static_cast<float>(phase));
  }
}

std::shared_ptr<AudioClip> SoundEffects::Click() {
  auto s = Silence(0.018f);
  dsp::Noise noise(11);
  dsp::Resonator body;
  body.Tune(3200.0f, 900.0f, kRate);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.0004f);
    s[i] = attack * (0.6f * std::exp(-t * 420.0f) * std::sin(kTwoPi * 1900.0f * t) +
                     body.Step(noise.White()) * 3.0f * std::exp(-t * 900.0f));
  }
  return Finish("Click", std::move(s), 0.7f);
}

std::shared_ptr<AudioClip> SoundEffects::Beep(float frequency, float seconds) {
  auto s = Silence(seconds);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = dsp::Edges(t, seconds, 0.006f) *
           (std::sin(kTwoPi * frequency * t) + 0.15f * std::sin(kTwoPi * 2.0f * frequency * t));
  }
  return Finish("Beep", std::move(s), 0.7f);
}

std::shared_ptr<AudioClip> SoundEffects::GoBeep() { return Beep(1318.5f, 0.5f); }

std::shared_ptr<AudioClip> SoundEffects::Skid(float seconds, uint32_t seed) {
  auto s = Silence(seconds);
  dsp::Noise noise(seed + 300);
  dsp::Resonator squeal;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Retuning every 64 samples, about 1.3 ms, is often enough for a 5.3 Hz wobble of 5% around
    // 1250 Hz.
    if (i % 64 == 0) squeal.Tune(1250.0f * (1.0f + 0.05f * std::sin(kTwoPi * 5.3f * t)), 45.0f, kRate);
    const float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (seconds - t) / 0.15f);
    // tanh holds the squeal within -1 to 1 before the envelope, so noise peaks flatten instead of
    // dominating the later scaling.
    s[i] = std::tanh(squeal.Step(noise.White()) * 9.0f) * env;
  }
  return Finish("Skid", std::move(s), 0.6f);
}

}  // namespace platform
