#pragma once
// Effect sounds made in code, for the events that have no recording, and the pieces they are
// made of. Each call builds a fresh mono clip at 48 kHz; the same arguments always give the
// same samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

namespace SoundEffects {

inline constexpr int kRate = 48000;

// A short soft tick for buttons.
std::shared_ptr<AudioClip> Click();
// A countdown beep: a clean tone with soft edges.
std::shared_ptr<AudioClip> Beep(float frequency = 880.0f, float seconds = 0.16f);
// The last beep of a countdown: higher and longer.
std::shared_ptr<AudioClip> GoBeep();
// A one-off tyre skid.
std::shared_ptr<AudioClip> Skid(float seconds = 0.8f, uint32_t seed = 1);

// Building blocks for other sounds made in code.
// `seconds` of silence at kRate.
std::vector<float> Silence(float seconds);
// Scales to a peak of `peak` and (unless the clip loops) fades the last millisecond to silence.
std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> samples, float peak,
                                  bool loops = false);
// Adds a short rising "plink" (a droplet or a bubble) at `start` seconds, wrapping round the
// end of `samples` if asked (for loops).
void Blip(std::vector<float>& samples, float start, float hz, float rise, float decay, float amplitude,
          bool wrap);

}  // namespace SoundEffects

}  // namespace platform
