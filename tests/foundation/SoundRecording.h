#pragma once
// What the null audio device heard, for the sound tests of the game's managers.
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace TeamplateGame::soundtest {

inline constexpr int kRate = platform::AudioSystem::kSampleRate;

// A mono sine clip.
inline std::shared_ptr<platform::AudioClip> Tone(std::string name, double hz, double seconds,
                                                 float amplitude) {
  return platform::AudioClip::Generate(std::move(name), seconds, kRate, [=](double t) {
    return amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * hz * t));
  });
}

// The left channel of everything recorded since StartRecording().
inline std::vector<float> Heard() {
  const std::vector<float>& stereo = platform::Service<platform::AudioSystem>().NullDevice()->Recording();
  std::vector<float> left(stereo.size() / 2);
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
  return left;
}

inline double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// Frequency from rising zero crossings (0 when there are fewer than two).
inline double Frequency(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double first = -1.0;
  double last = -1.0;
  int cycles = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      const double t = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0.0)
        first = t;
      else
        ++cycles;
      last = t;
    }
  }
  return cycles > 0 ? cycles * kRate / (last - first) : 0.0;
}

inline double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace TeamplateGame::soundtest
