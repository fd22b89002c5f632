// Records log lines while alive, for tests that check what was logged.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace platform {

class LogCapture {
 public:
  struct Line {
    LogLevel level = LogLevel::Info;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The texts logged since this capture began, in order.
  std::vector<std::string> Lines() const;
  // Texts with their levels.
  std::vector<Line> Entries() const;
  // True if any line holds `text`.
  bool Contains(std::string_view text) const;
  // True if a line at `level` holds `text`.
  bool Contains(LogLevel level, std::string_view text) const;
  // How many lines hold `text`.
  int Count(std::string_view text) const;
  void Clear();

  // Called by the log for every line (any thread).
  void Record(LogLevel level, std::string_view text);

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace platform
