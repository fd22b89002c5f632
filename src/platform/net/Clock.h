#pragma once
// Milliseconds for everything that waits (lifetimes, deadlines, rate budgets), so
// tests can run minutes of waiting in simulated time.
#include <chrono>
#include <cstdint>

namespace platform::net {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds from an arbitrary start.
  virtual std::int64_t NowMs() const = 0;
};

// The real monotonic clock.
class SteadyClock final : public Clock {
 public:
  std::int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace platform::net
