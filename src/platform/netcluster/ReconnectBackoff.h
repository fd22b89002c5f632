#pragma once
// The wait before the next attempt to reach the registry: 0.5 s after the first failure,
// doubling with each further one up to 10 s, and back to nothing once an attempt succeeds.
#include <algorithm>
#include <cstdint>

namespace platform::netcluster {

class ReconnectBackoff {
 public:
  static constexpr std::int64_t kFirstMs = 500;
  static constexpr std::int64_t kMaxMs = 10000;

  // Records a failed attempt and returns how long to wait before the next.
  std::int64_t Failed() {
    next_ = next_ == 0 ? kFirstMs : std::min(next_ * 2, kMaxMs);
    return next_;
  }
  void Succeeded() { next_ = 0; }
  std::int64_t CurrentMs() const { return next_; }

 private:
  std::int64_t next_ = 0;
};

}  // namespace platform::netcluster
