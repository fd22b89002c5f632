// Daily rewards: a prize the player may claim once per local calendar day, out of a cycle of
// prizes that advances with each day claimed in a row and starts over after a missed day.
#pragma once

#include <string>

#include "platform/base/Result.h"

namespace platform::rewards {

struct Prize {
  std::string type;  // "coins", ...
  int amount = 0;
};

struct DailyStatus {
  bool canClaim = false;
  int streak = 0;      // days claimed in a row up to the last claim (0: none, or broken)
  int cycleDay = 0;    // the place in the cycle of the prize a claim now would give (0-based)
  Prize prize;         // that prize
  std::string reason;  // why no claim is possible; empty when one is
};

class DailyRewards {
 public:
  virtual ~DailyRewards() = default;
  // Today's state, on the local clock.
  virtual DailyStatus Today() = 0;
  // Grants today's prize and stores the claim; fails (nothing granted) when today was claimed
  // already, when the clock reads earlier than the last claim, or when the claim cannot be stored.
  virtual Result<Prize> Claim() = 0;
};

}  // namespace platform::rewards
