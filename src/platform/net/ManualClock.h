#pragma once
// A clock that moves only when told: for tests of lifetimes and deadlines.
#include "platform/net/Clock.h"

namespace platform::net {

class ManualClock final : public Clock {
 public:
  std::int64_t NowMs() const override { return now_; }
  void Advance(std::int64_t ms) { now_ += ms; }

 private:
  std::int64_t now_ = 1000;
};

}  // namespace platform::net
