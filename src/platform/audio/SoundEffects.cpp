#include "platform/audio/SoundEffects.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/internal/Dsp.h"

namespace platform {
namespace {

using dsp::kTwoPi;

constexpr float kRate = static_cast<float>(SoundEffects::kRate);

std::vector<float> Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

// Scales to a peak of `peak` and (unless the clip loops) fades the last millisecond to silence.
std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> s, float peak, bool loops = false) {
  float top = 0.0f;
  for (float v : s) top = std::max(top, std::fabs(v));
  const float scale = top > 0.0f ? peak / top : 0.0f;
  const size_t tail = loops ? 0 : std::min<size_t>(s.size(), 48);
  for (size_t i = 0; i < s.size(); ++i) {
    const size_t left = s.size() - 1 - i;
    s[i] *= scale * (left < tail ? static_cast<float>(left) / static_cast<float>(tail) : 1.0f);
  }
  return AudioClip::FromSamples(std::move(name), std::move(s), 1, SoundEffects::kRate);
}

// A short rising "plink" (a droplet or a bubble) added at `start` seconds, wrapping if asked.
void Blip(std::vector<float>& s, float start, float hz, float rise, float decay, float amplitude, bool wrap) {
  const auto length = static_cast<size_t>(5.0f / decay * kRate);
  double phase = 0.0;
  for (size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += hz * (1.0f + rise * t) / kRate;
    const float env = std::exp(-t * decay) * std::min(1.0f, t * 2000.0f);
    size_t at = static_cast<size_t>(start * kRate) + i;
    if (at >= s.size()) {
      if (!wrap) break;
      at %= s.size();
    }
    s[at] += amplitude * env * std::sin(kTwoPi * static_cast<float>(phase));
  }
}

}  // namespace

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

std::shared_ptr<AudioClip> SoundEffects::Horn(float seconds) {
  auto s = Silence(seconds);
  dsp::Resonator honk;
  honk.Tune(1100.0f, 400.0f, kRate);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    for (float f : {415.3f, 523.3f}) {  // a major third, like a dual-tone horn
      for (int k = 1; k <= 9; ++k) v += std::sin(kTwoPi * f * k * t) / static_cast<float>(k);
    }
    s[i] = dsp::Edges(t, seconds, 0.015f) * (0.6f * v + 2.0f * honk.Step(v));
  }
  return Finish("Horn", std::move(s), 0.75f);
}

std::shared_ptr<AudioClip> SoundEffects::Splash(uint32_t seed) {
  const float length = 1.1f;
  auto s = Silence(length);
  dsp::Noise noise(seed);
  float low = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Spray: noise whose brightness falls as the water settles.
    const float cutoff = 800.0f + 5200.0f * std::exp(-t * 6.0f);
    low += (noise.White() - low) * (1.0f - std::exp(-kTwoPi * cutoff / kRate));
    s[i] = low * std::min(1.0f, t / 0.004f) * std::exp(-t * 4.5f) * 2.5f;
  }
  for (int d = 0; d < 28; ++d) {
    const float start = noise.Uniform(0.06f, 0.95f);
    Blip(s, start, noise.Uniform(900.0f, 2600.0f), 1.5f, noise.Uniform(120.0f, 260.0f),
         0.25f * (1.0f - start), false);
  }
  return Finish("Splash" + std::to_string(seed), std::move(s), 0.8f);
}

std::shared_ptr<AudioClip> SoundEffects::Bubbles(float seconds, uint32_t seed) {
  auto s = Silence(seconds);
  dsp::Noise noise(seed + 100);
  const int count = static_cast<int>(seconds * 14.0f);
  for (int b = 0; b < count; ++b) {
    // Small bubbles ring high and short, big ones low and long; events wrap so the clip loops.
    const float size = noise.Uniform(0.0f, 1.0f);
    Blip(s, noise.Uniform(0.0f, seconds), 1300.0f - 900.0f * size, 2.5f, 90.0f - 50.0f * size,
         0.3f + 0.4f * size, true);
  }
  return Finish("Bubbles", std::move(s), 0.6f, true);
}

std::shared_ptr<AudioClip> SoundEffects::RopeCreak(uint32_t seed) {
  const float length = 1.2f;
  auto s = Silence(length);
  dsp::Noise noise(seed + 200);
  dsp::Resonator fibre[3];
  fibre[0].Tune(420.0f, 30.0f, kRate);
  fibre[1].Tune(1150.0f, 60.0f, kRate);
  fibre[2].Tune(2600.0f, 120.0f, kRate);
  float next = 0.05f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float impulse = 0.0f;
    if (t >= next && t < length - 0.1f) {
      // Stick-slip: the rope catches and lets go, quickest in the middle of the pull.
      const float pull = std::sin(3.14159265f * (t - 0.05f) / (length - 0.15f));
      impulse = pull * noise.Uniform(0.7f, 1.0f);
      next = t + (0.012f - 0.008f * pull) * noise.Uniform(0.8f, 1.2f);
    }
    s[i] = fibre[0].Step(impulse) * 1.0f + fibre[1].Step(impulse) * 0.6f + fibre[2].Step(impulse) * 0.25f;
  }
  return Finish("RopeCreak", std::move(s), 0.7f);
}

std::shared_ptr<AudioClip> SoundEffects::Skid(float seconds, uint32_t seed) {
  auto s = Silence(seconds);
  dsp::Noise noise(seed + 300);
  dsp::Resonator squeal;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % 64 == 0) squeal.Tune(1250.0f * (1.0f + 0.05f * std::sin(kTwoPi * 5.3f * t)), 45.0f, kRate);
    const float env = std::min(1.0f, t / 0.03f) * std::min(1.0f, (seconds - t) / 0.15f);
    s[i] = std::tanh(squeal.Step(noise.White()) * 9.0f) * env;
  }
  return Finish("Skid", std::move(s), 0.6f);
}

SoundBank SoundEffects::SplashBank(int count) {
  SoundBank bank{"Splash", {}};
  for (int i = 1; i <= count; ++i) bank.clips.push_back(Splash(static_cast<uint32_t>(i)));
  return bank;
}

}  // namespace platform
