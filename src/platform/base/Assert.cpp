#include "platform/base/Assert.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/base/Log.h"

namespace platform {
namespace {
AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void AssertFailed(const char* condition, const char* file, int line, const std::string& message) {
  const std::string text = std::string(file) + ":" + std::to_string(line) + ": " + condition + ": " + message;
  if (Handler()) {
    Handler()(text);
    // A handler that returns would let the broken state go on; stop here instead.
    throw std::logic_error(text);
  }
  Log::Error("assertion failed: {}", text);
  std::abort();
}

}  // namespace platform
