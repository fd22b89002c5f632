#pragma once
// Small building blocks for sounds made in code: a resonator, a noise source and a few curves.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::dsp {

inline constexpr float kTwoPi = 6.28318530718f;

// Two-pole resonator tuned by centre and bandwidth; peak gain stays near one.
struct Resonator {
  float a1 = 0.0f, a2 = 0.0f, gain = 0.0f;
  float y1 = 0.0f, y2 = 0.0f;
  void Tune(float hz, float bandwidthHz, float rate) {
    hz = std::clamp(hz, 20.0f, 0.45f * rate);
    const float r = std::exp(-3.14159265f * bandwidthHz / rate);
    a1 = 2.0f * r * std::cos(kTwoPi * hz / rate);
    a2 = -r * r;
    gain = 1.0f - r;
  }
  float Step(float x) {
    const float y = gain * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// xorshift32 white noise in -1..1; seeded, so generated sounds repeat exactly.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
    if (state == 0) state = 1;
  }
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float White() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }
  float Uniform(float lo, float hi) {
    return lo + (hi - lo) * (static_cast<float>(Next() >> 8) / 16777216.0f);
  }
};

inline float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Raised-cosine edges over `edge` seconds at both ends of a sound `length` seconds long.
inline float Edges(float t, float length, float edge) {
  if (t < edge) return 0.5f - 0.5f * std::cos(3.14159265f * t / edge);
  if (t > length - edge) return 0.5f - 0.5f * std::cos(3.14159265f * std::max(0.0f, length - t) / edge);
  return 1.0f;
}

}  // namespace platform::dsp
