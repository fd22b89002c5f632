/*
 * Synthesises each effect as a buffer of float samples: a builder starts from Silence, fills the
 * buffer sample by sample or through Blip, and hands it to Finish, which returns the clip.
 * Randomness comes from a dsp::Noise started with the caller's seed. Bubbles and RopeCreak shift
 * that seed, so the same number does not start them on Splash's sequence.
 */
#include "samples/GameSounds.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Dsp.h"
#include "platform/audio/SoundEffects.h"

namespace samples::GameSounds {

using namespace platform;
using dsp::kTwoPi;
using SoundEffects::Blip;
using SoundEffects::Finish;
using SoundEffects::Silence;

namespace {

constexpr float kRate = static_cast<float>(SoundEffects::kRate);

}  // namespace

std::shared_ptr<AudioClip> Horn(float seconds) {
  auto s = Silence(seconds);
  dsp::Resonator honk;
  honk.Tune(1100.0f, 400.0f, kRate);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    for (float f : {415.3f, 523.3f}) {  // a major third, like a dual-tone horn
      // Nine harmonics at 1/k strength give each tone a saw-like buzz, which the resonator then
      // colours.
      for (int k = 1; k <= 9; ++k) v += std::sin(kTwoPi * f * k * t) / static_cast<float>(k);
    }
    s[i] = dsp::Edges(t, seconds, 0.015f) * (0.6f * v + 2.0f * honk.Step(v));
  }
  return Finish("Horn", std::move(s), 0.75f);
}

std::shared_ptr<AudioClip> Splash(uint32_t seed) {
  const float length = 1.1f;
  auto s = Silence(length);
  dsp::Noise noise(seed);
  float low = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Spray: noise whose brightness falls as the water settles.
    const float cutoff = 800.0f + 5200.0f * std::exp(-t * 6.0f);
    // One-pole low-pass: the factor is derived from the cutoff, which slides from 6000 at the
    // start towards 800.
    low += (noise.White() - low) * (1.0f - std::exp(-kTwoPi * cutoff / kRate));
    s[i] = low * std::min(1.0f, t / 0.004f) * std::exp(-t * 4.5f) * 2.5f;
  }
  // Droplets start at 0.95 at the latest, so the level 0.25 * (1 - start) stays above zero.
  for (int d = 0; d < 28; ++d) {
    const float start = noise.Uniform(0.06f, 0.95f);
    Blip(s, start, noise.Uniform(900.0f, 2600.0f), 1.5f, noise.Uniform(120.0f, 260.0f),
         0.25f * (1.0f - start), false);
  }
  return Finish("Splash" + std::to_string(seed), std::move(s), 0.8f);
}

std::shared_ptr<AudioClip> Bubbles(float seconds, uint32_t seed) {
  auto s = Silence(seconds);
  dsp::Noise noise(seed + 100);
  // Fourteen bubbles a second: the default 2 seconds give 28.
  const int count = static_cast<int>(seconds * 14.0f);
  for (int b = 0; b < count; ++b) {
    // Small bubbles ring high and short, big ones low and long; events wrap so the clip loops.
    const float size = noise.Uniform(0.0f, 1.0f);
    Blip(s, noise.Uniform(0.0f, seconds), 1300.0f - 900.0f * size, 2.5f, 90.0f - 50.0f * size,
         0.3f + 0.4f * size, true);
  }
  return Finish("Bubbles", std::move(s), 0.6f, true);
}

std::shared_ptr<AudioClip> RopeCreak(uint32_t seed) {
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
    // No creak starts in the last 0.1 s, which leaves the resonators time to ring out.
    if (t >= next && t < length - 0.1f) {
      // Stick-slip: the rope catches and lets go, quickest in the middle of the pull.
      const float pull = std::sin(3.14159265f * (t - 0.05f) / (length - 0.15f));
      impulse = pull * noise.Uniform(0.7f, 1.0f);
      // The gap is about 12 ms at either end of the pull and 4 ms in its middle, varied by up to a
      // fifth.
      next = t + (0.012f - 0.008f * pull) * noise.Uniform(0.8f, 1.2f);
    }
    s[i] = fibre[0].Step(impulse) * 1.0f + fibre[1].Step(impulse) * 0.6f + fibre[2].Step(impulse) * 0.25f;
  }
  return Finish("RopeCreak", std::move(s), 0.7f);
}

SoundBank SplashBank(int count) {
  SoundBank bank{"Splash", {}};
  // Seeds start at 1; a count of zero leaves the bank empty.
  for (int i = 1; i <= count; ++i) bank.clips.push_back(Splash(static_cast<uint32_t>(i)));
  return bank;
}

}  // namespace samples::GameSounds
