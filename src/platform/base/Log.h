// The one log every module writes through (the engine, the room server, the tools): stderr,
// an optional file, and the captures of tests. Safe from any thread.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Off };

class Log {
 public:
  template <class... A>
  static void Debug(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Debug, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }

  // Writes one line at a level; safe from any thread.
  static void Write(LogLevel level, std::string_view text);
  // Lines below this level are dropped (captures still see every line).
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // Parses "trace", "debug", "info", "warning" (or "warn"), "error" or "off"; false (level
  // unchanged) otherwise. Every program accepts these names for --log-level.
  static bool SetLevel(std::string_view name);
  // The names SetLevel accepts, for a command line's help text.
  static const char* LevelNames();
  // Also writes to this file (appending); replaces any earlier file. False if it cannot be opened.
  static bool OpenFile(const std::string& path);
  // Stops writing to the log file.
  static void CloseFile();
};

}  // namespace platform
