// The engine's log: stderr plus a file in the data folder, on spdlog.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Trace, Debug, Info, Warning, Error, Off };  // Off: a threshold only, drops every line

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
  // Parses "trace", "debug", "info", "warning" (or "warn"), "error" or "off"; false (level unchanged)
  // otherwise.
  static bool SetLevel(std::string_view name);
  // Also writes to this file (appending); replaces any earlier file. False if it cannot be opened.
  static bool OpenFile(const std::string& path);
  // Stops writing to the log file.
  static void CloseFile();
};

}  // namespace platform
