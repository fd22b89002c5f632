/*
 * Reads seconds since construction from the steady clock, or from a counter advanced by hand.
 */
#include "platform/base/Clock.h"

namespace platform {

double RealClock::NowSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin_).count();
}

void ManualClock::Advance(double seconds) {
  if (seconds > 0.0) now_.store(now_.load() + seconds);
}

}  // namespace platform
