#pragma once
// Measuring rendered sound in tests: levels, pitch and discontinuities.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/MixSnapshot.h"
#include "platform/audio/internal/MixRenderer.h"

namespace audiotest {

inline constexpr int kRate = 48000;
inline constexpr double kPi = 3.14159265358979323846;

// Channel `channel` of interleaved stereo.
inline std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + channel];
  return out;
}

inline float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

inline double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  double sum = 0.0;
  to = std::min(to, s.size());
  if (to <= from) return 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Largest change between neighbouring samples: a click shows as a jump far above a smooth signal's.
inline float MaxStep(const std::vector<float>& s, size_t from = 1, size_t to = SIZE_MAX) {
  float m = 0.0f;
  for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
    m = std::max(m, std::fabs(s[i] - s[i - 1]));
  return m;
}

// Frequency from rising zero crossings, interpolated between samples.
inline double Frequency(const std::vector<float>& s, int rate, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double first = -1.0;
  double last = -1.0;
  int crossings = 0;
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      const double t = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0.0)
        first = t;
      else
        ++crossings;
      last = t;
    }
  }
  return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

inline std::vector<float> Sine(double hz, int frames, float amplitude = 0.5f, int rate = kRate) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = amplitude * static_cast<float>(std::sin(2.0 * kPi * hz * i / rate));
  return s;
}

// Renders `frames` in uneven chunks, as a device would ask for them.
inline std::vector<float> RenderChunked(platform::MixRenderer& renderer, platform::MixSnapshot& snapshot,
                                        int frames) {
  static const int kChunks[] = {97, 512, 333, 1024, 64, 700};
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  int done = 0;
  for (int c = 0; done < frames; ++c) {
    const int n = std::min(kChunks[c % 6], frames - done);
    renderer.Render(snapshot, &out[static_cast<size_t>(done) * 2], n);
    done += n;
  }
  return out;
}

// A voice playing `samples` (mono unless channels says otherwise) on bus 0.
inline platform::VoiceParams ClipVoice(const std::vector<float>& samples, int channels = 1, uint32_t id = 1) {
  platform::VoiceParams v;
  v.playId = id;
  v.samples = samples.data();
  v.channels = channels;
  v.frames = static_cast<int64_t>(samples.size()) / channels;
  return v;
}

}  // namespace audiotest
