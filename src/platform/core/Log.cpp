/*
 * Sends each line to the registered captures and then to one shared spdlog logger, which applies
 * the level threshold and writes to stderr and, when open, a file. A single mutex in the shared
 * state covers the logger, its sinks and the list of captures. A LogCapture adds itself to that
 * list when constructed and leaves it when destroyed, and guards its own lines with a second
 * mutex.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/LogCapture.h"

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> fileSink;
  // Not owned: each capture removes its own pointer in its destructor.
  std::vector<LogCapture*> captures;

  LogState() {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger = std::make_shared<spdlog::logger>("engine", console);
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::info);
    // Warnings and errors are flushed at once; lower levels may wait in the file's buffer.
    logger->flush_on(spdlog::level::warn);
  }
};

LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Trace:
      return spdlog::level::trace;
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Runs before the logger's threshold, so captures get lines that the logger drops. Record takes
  // the capture's mutex while this one is held; it must not log itself, as the state mutex is not
  // recursive.
  for (LogCapture* capture : state.captures) capture->Record(level, text);
  // Passed as an argument, not as the format, so braces in the text are printed as they are.
  state.logger->log(ToSpd(level), "{}", text);
}

void Log::SetLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.logger->set_level(ToSpd(level));
}

bool Log::SetLevel(std::string_view name) {
  static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
      {"trace", LogLevel::Trace},     {"debug", LogLevel::Debug},  {"info", LogLevel::Info},
      {"warning", LogLevel::Warning}, {"warn", LogLevel::Warning}, {"error", LogLevel::Error},
      {"off", LogLevel::Off}};
  for (const auto& [text, level] : kNames) {
    if (text == name) {
      SetLevel(level);
      return true;
    }
  }
  return false;
}

bool Log::OpenFile(const std::string& path) {
  // The earlier file is closed first, so it stays closed even if the new one cannot be opened.
  CloseFile();
  std::shared_ptr<spdlog::sinks::sink> sink;
  try {
    sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
  } catch (const spdlog::spdlog_ex& e) {
    // Logged before the state mutex is taken, because Write locks the same one.
    Log::Warning("cannot open the log file {}: {}", path, e.what());
    return false;
  }
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.fileSink = sink;
  // Done under the lock because Write makes the logger walk this list.
  state.logger->sinks().push_back(sink);
  return true;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (!state.fileSink) return;
  state.fileSink->flush();
  auto& sinks = state.logger->sinks();
  // The stored pointer picks out the file among the sinks; the console sink stays.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), state.fileSink), sinks.end());
  state.fileSink.reset();
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  // Waits for a Write in progress, so no Record call can reach this capture once it is off the
  // list.
  std::lock_guard lock(state.mutex);
  state.captures.erase(std::remove(state.captures.begin(), state.captures.end(), this), state.captures.end());
}

void LogCapture::Record(LogLevel level, std::string_view text) {
  // Readers do not hold the state mutex, so this one keeps them apart from a Write on another
  // thread.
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

// Takes no lock here, since Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level == level && line.text.find(text) != std::string::npos;
  });
}

// Counts matching lines, not occurrences: "a a" counts once for "a". An empty text matches every
// line.
int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
