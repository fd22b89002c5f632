// Programmer errors: a failed check calls the assert handler (default: log and abort).
#pragma once

#include <functional>
#include <string>

namespace platform {

// Called with the failed condition's text; tests may install a handler that throws.
using AssertHandler = std::function<void(const std::string& message)>;

// Installs a handler and returns the previous one; an empty handler restores the default.
AssertHandler SetAssertHandler(AssertHandler handler);

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line, const std::string& message);

}  // namespace platform

#define TIDECROSS_ASSERT(cond, message)                                          \
  do {                                                                           \
    if (!(cond)) ::platform::AssertFailed(#cond, __FILE__, __LINE__, (message)); \
  } while (false)
