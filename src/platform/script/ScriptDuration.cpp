/*
 * Turns duration text into a frame count plus seconds. ParseDuration tries the unit suffixes in
 * turn, and text that matches none must be a plain whole number of frames. Digits vets the
 * characters before from_chars converts them, and failures come back as nullopt.
 */
#include "platform/script/ScriptDuration.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform::script {
namespace {

// 3600000 seconds, or 216000000 frames.
constexpr double kMaxSeconds = 1000.0 * 3600.0;

struct Unit {
  std::string_view suffix;
  double seconds;
};
// Longest suffix first: "ms" and "min" before "s".
constexpr Unit kUnits[] = {{"min", 60.0}, {"ms", 0.001}, {"s", 1.0}, {"h", 3600.0}};

// Accepts 1.5 but not .5, 5. or 1.2.3; signs and exponents are refused too.
bool Digits(std::string_view text, bool allowFraction) {
  if (text.empty()) return false;
  int dots = 0;
  for (char c : text) {
    if (c == '.') {
      ++dots;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return dots == 0 || (allowFraction && dots == 1 && text.front() != '.' && text.back() != '.');
}

}  // namespace

std::optional<ScriptDuration> ParseDuration(std::string_view text) {
  for (const Unit& unit : kUnits) {
    // Something must precede the suffix, so a bare "ms" has no number and ends up refused.
    if (text.size() <= unit.suffix.size() || !text.ends_with(unit.suffix)) continue;
    const std::string_view number = text.substr(0, text.size() - unit.suffix.size());
    if (!Digits(number, true)) return std::nullopt;
    double value = 0.0;  // from_chars, since std::stod throws on a long run of digits
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    const double seconds = value * unit.seconds;
    if (!(seconds <= kMaxSeconds)) return std::nullopt;
    // 1ms is 0.06 of a frame and becomes 1. The tiny subtraction keeps rounding noise just above a
    // whole number from adding a frame.
    const auto frames = static_cast<int64_t>(std::ceil(seconds * kFramesPerSecond - 1e-9));
    return ScriptDuration{frames, seconds};
  }
  if (!Digits(text, false)) return std::nullopt;
  int64_t frames = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (static_cast<double>(frames) > kMaxSeconds * kFramesPerSecond) return std::nullopt;
  return ScriptDuration{frames, static_cast<double>(frames) / kFramesPerSecond};
}

}  // namespace platform::script
