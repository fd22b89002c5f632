// Clocks: everything that waits on real time reads one, so tests can drive time by hand.
#pragma once

#include <atomic>
#include <chrono>

namespace platform {

// A source of monotonic seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary, fixed origin; never goes backwards.
  virtual double NowSeconds() const = 0;
};

// The machine's steady clock.
class RealClock final : public Clock {
 public:
  double NowSeconds() const override;

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

// A clock that moves only when told to (tests, scripted runs); safe to read from any thread.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double NowSeconds() const override { return now_.load(); }
  // Moves the clock forward; negative amounts are ignored so the clock stays monotonic.
  void Advance(double seconds);

 private:
  std::atomic<double> now_;
};

}  // namespace platform
