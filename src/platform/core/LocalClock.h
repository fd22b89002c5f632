// The local date and time the game reads (daily rewards, reminders, "last played").
//
// It follows the current engine's clock from a start point: the real date and time when
// first asked, or whatever Set() chose. An engine on a ManualClock therefore sees the
// date move only as its frames do, so tests and scripted runs cross midnight or skip
// days in simulated time.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class LocalClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Now, as the current engine's clock has moved since the start point.
  static TimePoint Now();
  // Now broken down in the machine's time zone.
  static std::tm LocalNow();
  // From here on Now() continues from `now`.
  static void Set(TimePoint now);
  // Moves the date and time only (the engine's clock and frame time stay where they are);
  // negative amounts move it back.
  static void Advance(std::chrono::duration<double> amount);

  // "2026-05-01T09:30:00" read as a local date and time; nullopt if malformed or not a
  // real calendar date.
  static std::optional<TimePoint> ParseLocal(std::string_view text);
  // The same form back, in the machine's time zone.
  static std::string FormatLocal(TimePoint time);
};

}  // namespace platform
