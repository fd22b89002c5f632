// The launch command of a desktop entry (<id>.desktop), read without ever handing it to a shell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace platform {

class DesktopEntry {
 public:
  // The program and its arguments from the [Desktop Entry] group's Exec key, field codes
  // (%f, %U, %i, ...) dropped. Fails for an entry that is not an application, is hidden, has
  // no Exec, or whose Exec cannot be read without a shell (an unterminated quote, an unknown
  // field code, shell characters outside quotes).
  static Result<std::vector<std::string>> Command(std::string_view text);
  // The same for the entry's file (at most 64 KiB).
  static Result<std::vector<std::string>> CommandOf(const std::filesystem::path& file);
  // An Exec value (with the entry file's \s, \n, \t, \r and \\ already undone) as arguments.
  static Result<std::vector<std::string>> SplitExec(std::string_view exec);
};

}  // namespace platform
