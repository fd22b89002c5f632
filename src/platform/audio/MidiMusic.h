#pragma once
// Music from MIDI scores: a clip that plays a score through a SoundFont synthesizer as it streams.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MidiScore.h"

namespace platform {

namespace MidiMusic {

// Seconds after the last event while the final notes ring out.
inline constexpr double kTailSeconds = 2.0;

// A streamed clip playing `score` through the SoundFont at soundFontPath. With an empty path (no
// SoundFont installed) or a SoundFont that will not load, the clip plays silence for its length,
// so playlists still advance.
std::shared_ptr<AudioClip> MakeClip(std::shared_ptr<const MidiScore> score, std::string soundFontPath);

// Renders a whole score offline (for tools and tests); fails with the SoundFont's error.
Result<std::shared_ptr<AudioClip>> Render(const MidiScore& score, const std::string& soundFontPath,
                                          int sampleRate);

}  // namespace MidiMusic

}  // namespace platform
