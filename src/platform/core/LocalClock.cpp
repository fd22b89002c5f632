/*
 * Computes the date and time as a stored start point plus the seconds the engine clock has moved
 * since. The start point is a pair of readings, one of local time and one of the engine clock,
 * kept per engine and shared by Now, Set and Advance. ParseLocal and FormatLocal do not use it;
 * they only convert between text and time points in the machine's time zone.
 */
#include "platform/core/LocalClock.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/core/Engine.h"

namespace platform {
namespace {

// The per-engine start point: the local time that went with an engine clock reading.
struct LocalClockState {
  LocalClock::TimePoint start = std::chrono::system_clock::now();
  double engineAtStart = Engine::Current().GetClock().NowSeconds();
};

LocalClockState& State() { return Service<LocalClockState>(); }

std::chrono::system_clock::duration ToDuration(std::chrono::duration<double> seconds) {
  return std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds);
}

// Reads exactly `digits` decimal digits at text[at].
std::optional<int> Digits(std::string_view text, size_t at, size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  const char* first = text.data() + at;
  // from_chars stops at the first character it cannot use, so the check on end rejects "1x"
  // instead of reading it as 1.
  const auto [end, error] = std::from_chars(first, first + digits, value);
  if (error != std::errc() || end != first + digits) return std::nullopt;
  return value;
}

}  // namespace

LocalClock::TimePoint LocalClock::Now() {
  const LocalClockState& state = State();
  // With a start of 23:59:50 taken at engine second 100, a clock now at 115 gives 15 seconds and
  // so 00:00:05 the next day.
  const double elapsed = Engine::Current().GetClock().NowSeconds() - state.engineAtStart;
  return state.start + ToDuration(std::chrono::duration<double>(elapsed));
}

std::tm LocalClock::LocalNow() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(Now());
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

void LocalClock::Set(TimePoint now) {
  LocalClockState& state = State();
  state.start = now;
  // Both halves must change together; with the old reading kept, time already elapsed would be
  // added on top of the new start.
  state.engineAtStart = Engine::Current().GetClock().NowSeconds();
}

void LocalClock::Advance(std::chrono::duration<double> amount) { State().start += ToDuration(amount); }

std::optional<LocalClock::TimePoint> LocalClock::ParseLocal(std::string_view text) {
  // The length is tested first, which keeps the fixed positions after it within the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month),
                                         std::chrono::day(*day)};
  // mktime would silently roll an impossible date over, turning 2026-02-30 into 2 March, so it is
  // refused here.
  if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  std::tm local{};
  // tm counts years from 1900 and months from 0: May 2026 is stored as 126 and 4.
  local.tm_year = *year - 1900;
  local.tm_mon = *month - 1;
  local.tm_mday = *day;
  local.tm_hour = *hour;
  local.tm_min = *minute;
  local.tm_sec = *second;
  local.tm_isdst = -1;  // let the zone's rules say whether summer time applies
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

std::string LocalClock::FormatLocal(TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace platform
