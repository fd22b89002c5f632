#pragma once
// The game's own effect sounds, made in code from the audio module's building blocks: the
// car horn, splashes into water, bubbles and the tow rope. Same arguments, same samples.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"

namespace samples::GameSounds {

// A two-tone car horn.
std::shared_ptr<platform::AudioClip> Horn(float seconds = 0.7f);
// Something heavy hitting water: a burst of spray and falling droplets.
std::shared_ptr<platform::AudioClip> Splash(uint32_t seed = 1);
// Air escaping under water: rising blips, loopable.
std::shared_ptr<platform::AudioClip> Bubbles(float seconds = 2.0f, uint32_t seed = 1);
// A rope pulling tight: stick-slip creaks.
std::shared_ptr<platform::AudioClip> RopeCreak(uint32_t seed = 1);
// A bank of `count` variations of the splash (seeds 1..count), for random playback.
platform::SoundBank SplashBank(int count = 3);

}  // namespace samples::GameSounds
