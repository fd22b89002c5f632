#pragma once
// A script's durations: "N" frames, or "Ns", "Nms", "Nmin", "Nh" (N may have a fraction
// with a unit). Frames are exactly 1/60 s; a time becomes whole frames, rounded up so a
// wait is never shorter than asked.
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::script {

inline constexpr int kFramesPerSecond = 60;

struct ScriptDuration {
  int64_t frames = 0;
  double seconds = 0.0;  // as written (frames / 60 for a frame count)
};

// Nullopt for anything else (negative, no digits, an unknown unit, beyond 1000 hours).
std::optional<ScriptDuration> ParseDuration(std::string_view text);

}  // namespace platform::script
