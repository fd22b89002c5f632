#pragma once
// What the null audio device heard, for the sound tests of the game's managers; levels and
// pitch are measured with the engine's audio test helpers.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "support/AudioTestUtil.h"

namespace TeamplateGame::soundtest {

using audiotest::kRate;
using audiotest::Rms;

// A mono sine clip.
inline std::shared_ptr<platform::AudioClip> Tone(std::string name, double hz, double seconds,
                                                 float amplitude) {
  return platform::AudioClip::Generate(std::move(name), seconds, kRate, [=](double t) {
    return amplitude * static_cast<float>(std::sin(2.0 * audiotest::kPi * hz * t));
  });
}

// The left channel of everything recorded since StartRecording().
inline std::vector<float> Heard() {
  return audiotest::Channel(platform::Service<platform::AudioSystem>().NullDevice()->Recording(), 0);
}

// Frequency of s[from, to) from its zero crossings.
inline double Frequency(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  return audiotest::Frequency(s, kRate, from, to);
}

inline double Decibels(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace TeamplateGame::soundtest
