/*
 * Formats log lines and sends them to stderr, an optional file and any live captures. One
 * process-wide state holds the level, the file and the capture list, and its mutex is held for a
 * whole write, so lines from different threads do not interleave. Captures register themselves in
 * that state on construction and leave it on destruction. Each capture guards its own lines with a
 * second mutex, taken after the state's mutex during a write.
 */
#include "platform/base/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

#include "platform/base/LogCapture.h"

namespace platform {
namespace {

// Serves both directions: parsing accepts either spelling of Warning, while printing takes the
// first match, so "warning" must stay ahead of "warn".
constexpr std::pair<std::string_view, LogLevel> kLevelNames[] = {
    {"trace", LogLevel::Trace},     {"debug", LogLevel::Debug},  {"info", LogLevel::Info},
    {"warning", LogLevel::Warning}, {"warn", LogLevel::Warning}, {"error", LogLevel::Error},
    {"off", LogLevel::Off}};

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  std::FILE* file = nullptr;
  // Checked once, when the state is first used, so escape codes stay out of redirected output.
  bool colour = isatty(STDERR_FILENO) != 0;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

std::string_view LevelName(LogLevel level) {
  for (const auto& [name, value] : kLevelNames)
    if (value == level) return name;
  return "?";
}

// "[14:03:07.125] [warning] " in local time, as a reader of the file expects.
std::string Prefix(LogLevel level, bool colour) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // The remainder keeps only the part within the second: 7125 ms gives 125.
  const int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  const char* paint = !colour                      ? ""
                      : level >= LogLevel::Error   ? "\x1b[31m"
                      : level == LogLevel::Warning ? "\x1b[33m"
                      : level == LogLevel::Info    ? "\x1b[32m"
                                                   : "";
  return fmt::format("[{:02}:{:02}:{:02}.{:03}] [{}{}{}] ", local.tm_hour, local.tm_min, local.tm_sec, millis,
                     paint, LevelName(level), *paint ? "\x1b[0m" : "");
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Captures come before the level check, so they also receive lines that the level drops.
  for (LogCapture* capture : state.captures) capture->Record(level, text);
  // With the level at Off, every real level compares lower and is dropped; the second test drops
  // lines written at Off itself.
  if (level < state.level || level == LogLevel::Off) return;
  fmt::print(stderr, "{}{}\n", Prefix(level, state.colour), text);
  if (state.file) {
    fmt::print(state.file, "{}{}\n", Prefix(level, false), text);
    // Warnings and errors reach the disk at once, so a crash right after keeps them.
    if (level >= LogLevel::Warning) std::fflush(state.file);
  }
}

void Log::SetLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.level = level;
}

LogLevel Log::Level() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.level;
}

bool Log::SetLevel(std::string_view name) {
  for (const auto& [text, level] : kLevelNames) {
    if (text == name) {
      // This overload takes the mutex itself, so it must not be held here.
      SetLevel(level);
      return true;
    }
  }
  return false;
}

const char* Log::LevelNames() { return "trace, debug, info, warning, error, off"; }

bool Log::OpenFile(const std::string& path) {
  // The earlier file is closed even if the new one then fails to open.
  CloseFile();
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    // Logged before the lock below is taken, since Write locks the same non-recursive mutex.
    Log::Warning("cannot open the log file {}: {}", path, std::strerror(errno));
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file = file;
  return true;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.file) return;
  std::fclose(state.file);
  state.file = nullptr;
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Removes by address, so captures may end in any order. Once the lock is released, no write can
  // reach this object.
  state.captures.erase(std::remove(state.captures.begin(), state.captures.end(), this), state.captures.end());
}

void LogCapture::Record(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  texts.reserve(lines_.size());
  for (const Line& line : lines_) texts.push_back(line.text);
  return texts;
}

std::vector<LogCapture::Line> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  // Counts matching lines, not occurrences: a line that holds the text twice adds one.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
