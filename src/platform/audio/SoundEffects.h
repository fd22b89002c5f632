#pragma once
// Effect sounds made in code, for the events that have no recording. Each call builds a fresh
// mono clip at 48 kHz; the same arguments always give the same samples.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"

namespace platform {

namespace SoundEffects {

inline constexpr int kRate = 48000;

// A short soft tick for buttons.
std::shared_ptr<AudioClip> Click();
// A countdown beep: a clean tone with soft edges.
std::shared_ptr<AudioClip> Beep(float frequency = 880.0f, float seconds = 0.16f);
// The last beep of a countdown: higher and longer.
std::shared_ptr<AudioClip> GoBeep();
// A two-tone car horn.
std::shared_ptr<AudioClip> Horn(float seconds = 0.7f);
// Something heavy hitting water: a burst of spray and falling droplets.
std::shared_ptr<AudioClip> Splash(uint32_t seed = 1);
// Air escaping under water: rising blips, loopable.
std::shared_ptr<AudioClip> Bubbles(float seconds = 2.0f, uint32_t seed = 1);
// A rope pulling tight: stick-slip creaks.
std::shared_ptr<AudioClip> RopeCreak(uint32_t seed = 1);
// A one-off tyre skid.
std::shared_ptr<AudioClip> Skid(float seconds = 0.8f, uint32_t seed = 1);
// A bank of `count` variations of one effect (seeds 1..count), for random playback.
SoundBank SplashBank(int count = 3);

}  // namespace SoundEffects

}  // namespace platform
