// Daily rewards kept in a file of the data folder ({"lastClaim":"2026-05-01","streak":3}),
// written atomically after each claim. A damaged file is kept beside it as <file>.damaged and
// the rewards start over.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/rewards/DailyRewards.h"

namespace platform::rewards {

class DesktopDailyRewards final : public DailyRewards {
 public:
  DesktopDailyRewards(std::vector<Prize> cycle, std::filesystem::path stateFile);

  DailyStatus Today() override;
  Result<Prize> Claim() override;

  // The cycle of a rewards file ({"cycle":[{"type":"coins","amount":50}, ...]}).
  static Result<std::vector<Prize>> ParseCycle(std::string_view text);

 private:
  struct State {
    std::optional<std::chrono::sys_days> lastClaim;
    int streak = 0;
  };
  void Load();
  DailyStatus StatusOn(std::chrono::sys_days today) const;

  std::vector<Prize> cycle_;
  std::filesystem::path file_;
  State state_;
  bool loaded_ = false;
};

}  // namespace platform::rewards
