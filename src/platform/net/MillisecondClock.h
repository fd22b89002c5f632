#pragma once
// The room rules count lifetimes, deadlines and rate budgets in whole milliseconds; this reads
// them off the game's one clock (platform::Clock, in seconds), so a single ManualClock drives
// the engine, the client and the server in tests.
#include <cmath>
#include <cstdint>

#include "platform/base/Clock.h"

namespace platform::net {

class MillisecondClock {
 public:
  explicit MillisecondClock(const Clock& source) : source_(&source) {}
  // Milliseconds since the source's origin, rounded so that whole-millisecond advances of a
  // manual clock land exactly on their boundaries.
  std::int64_t NowMs() const { return std::llround(source_->NowSeconds() * 1000.0); }
  const Clock& Source() const { return *source_; }

 private:
  const Clock* source_;
};

}  // namespace platform::net
