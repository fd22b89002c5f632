/*
 * Decides from the day of the last claim, the streak and the local date whether a prize is due,
 * and keeps the first two in a small JSON file. Today and Claim both load that file first and both
 * ask StatusOn, so the prize shown is the one granted. Claim changes the state in memory only
 * after the file is written, so a failed write leaves the day unclaimed and the player can try
 * again. ParseCycle stands apart and produces the prize list that the constructor takes.
 */
#include "platform/rewards/DesktopDailyRewards.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/core/LocalClock.h"
#include "platform/storage/Storage.h"

namespace platform::rewards {
namespace {

using std::chrono::sys_days;

// The local date is stored as a plain day number, so differences count calendar days even when
// daylight saving makes a day 23 or 25 hours long.
sys_days LocalToday() {
  const std::tm now = LocalClock::LocalNow();
  return sys_days{std::chrono::year{now.tm_year + 1900} / (now.tm_mon + 1) / now.tm_mday};
}

std::string FormatDay(sys_days day) {
  const std::chrono::year_month_day ymd{day};
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                     static_cast<unsigned>(ymd.day()));
}

// The length check is needed because sscanf ignores text after the last field and accepts shorter
// numbers.
std::optional<sys_days> ParseDay(const std::string& text) {
  int year = 0;
  unsigned month = 0, day = 0;
  char dash1 = 0, dash2 = 0;
  if (text.size() != 10 ||
      std::sscanf(text.c_str(), "%4d%c%2u%c%2u", &year, &dash1, &month, &dash2, &day) != 5 || dash1 != '-' ||
      dash2 != '-')
    return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{month},
                                        std::chrono::day{day}};
  // Without this check an impossible date such as 2026-02-30 would silently turn into 2 March.
  if (!ymd.ok()) return std::nullopt;
  return sys_days{ymd};
}

}  // namespace

DesktopDailyRewards::DesktopDailyRewards(std::vector<Prize> cycle, std::filesystem::path stateFile)
    : cycle_(std::move(cycle)), file_(std::move(stateFile)) {}

Result<std::vector<Prize>> DesktopDailyRewards::ParseCycle(std::string_view text) {
  // With exceptions turned off, bad JSON yields a discarded value, which is not an object and so
  // fails the next test.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("cycle") || !root["cycle"].is_array() || root["cycle"].empty())
    return Fail("not a JSON object with a non-empty \"cycle\" list");
  std::vector<Prize> cycle;
  for (std::size_t i = 0; i < root["cycle"].size(); ++i) {
    const nlohmann::json& entry = root["cycle"][i];
    // The amount is compared as a 64-bit number first, so the later conversion to int cannot
    // overflow.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() ||
        entry["type"].get<std::string>().empty() || !entry.contains("amount") ||
        !entry["amount"].is_number_integer() || entry["amount"].get<int64_t>() <= 0 ||
        entry["amount"].get<int64_t>() > 1'000'000)
      return Fail(fmt::format("day {}: needs a type and a whole amount from 1 to 1000000", i + 1));
    cycle.push_back({entry["type"].get<std::string>(), entry["amount"].get<int>()});
  }
  return cycle;
}

void DesktopDailyRewards::Load() {
  if (loaded_) return;
  // Set before reading, so the file is looked at once per object, whatever the outcome; later
  // changes to it by others go unseen.
  loaded_ = true;
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  const auto text = Storage::ReadFile(file_, 4096);
  const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  const std::optional<sys_days> last =
      root.is_object() && root.contains("lastClaim") && root["lastClaim"].is_string()
          ? ParseDay(root["lastClaim"].get<std::string>())
          : std::nullopt;
  // The contains test must come before the index, because reading a missing key of a const JSON
  // object is undefined.
  if (!last || !root.contains("streak") || !root["streak"].is_number_integer() ||
      root["streak"].get<int64_t>() < 1 || root["streak"].get<int64_t>() > 100000) {
    const std::filesystem::path kept = file_.string() + ".damaged";
    std::filesystem::rename(file_, kept, error);
    Log::Error("{}: not a daily-reward record; kept as {} and the rewards start over", file_.string(),
               kept.string());
    return;
  }
  state_.lastClaim = last;
  state_.streak = root["streak"].get<int>();
}

DailyStatus DesktopDailyRewards::StatusOn(sys_days today) const {
  DailyStatus status;
  const bool continues = state_.lastClaim && today - *state_.lastClaim == std::chrono::days{1};
  // A streak of 3 last claimed on 30 April still reads 3 on 1 May, when a claim would make it 4;
  // on 2 May it reads 0 and the next claim counts as 1.
  status.streak = state_.lastClaim && today - *state_.lastClaim <= std::chrono::days{1} ? state_.streak : 0;
  const bool claimedToday = state_.lastClaim && today == *state_.lastClaim;
  // Claimed today: today's prize; otherwise the one a claim now would give.
  const int next = claimedToday ? state_.streak : continues ? state_.streak + 1 : 1;
  if (!cycle_.empty()) {
    // The streak counts from 1 and the cycle from 0: with seven prizes, day 8 gives (8 - 1) % 7 =
    // 0, the first prize again.
    status.cycleDay = (next - 1) % static_cast<int>(cycle_.size());
    status.prize = cycle_[status.cycleDay];
  }
  if (cycle_.empty()) {
    status.reason = "no prizes";
  } else if (claimedToday) {
    status.reason = "claimed today already";
  } else if (state_.lastClaim && today < *state_.lastClaim) {
    status.reason = "the date is earlier than the last claim (" + FormatDay(*state_.lastClaim) + ")";
  }
  // The reason alone decides, so a new ground for refusal must set a text.
  status.canClaim = status.reason.empty();
  return status;
}

DailyStatus DesktopDailyRewards::Today() {
  Load();
  return StatusOn(LocalToday());
}

Result<Prize> DesktopDailyRewards::Claim() {
  Load();
  // The date is read once, so midnight passing during the call cannot make the check and the
  // stored day differ.
  const sys_days today = LocalToday();
  const DailyStatus status = StatusOn(today);
  if (!status.canClaim) return Fail("no daily reward: " + status.reason);
  const bool continues = state_.lastClaim && today - *state_.lastClaim == std::chrono::days{1};
  // Must follow the same rule as StatusOn, or the stored streak would no longer match the prize
  // just granted.
  const int streak = continues ? state_.streak + 1 : 1;
  const nlohmann::json record = {{"lastClaim", FormatDay(today)}, {"streak", streak}};
  if (Result<void> written = Storage::WriteFileAtomic(file_, record.dump()); !written)
    return Fail("the claim could not be stored: " + written.Error());
  state_.lastClaim = today;
  state_.streak = streak;
  return status.prize;
}

}  // namespace platform::rewards
