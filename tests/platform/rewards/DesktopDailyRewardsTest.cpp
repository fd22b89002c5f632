/*
 * Checks daily rewards stored in a file by moving the local clock and claiming. In the
 * table-driven test, DailyClaims replays each case's attempts in order against one record in a
 * temporary folder, so the file is the only thing that carries the streak from one attempt to the
 * next. The tests after it cover a damaged record, a record that cannot be written, and the
 * parsing of prize cycles. The clock has to be set before the rewards are asked anything, as the
 * day comes from it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/core/LocalClock.h"
#include "platform/rewards/DesktopDailyRewards.h"
#include "platform/storage/Storage.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace platform::rewards {
namespace {

// The three amounts differ, so an amount alone tells which day of the cycle was paid, and a fourth
// day in a row already shows the wrap back to 10.
const std::vector<Prize> kCycle = {{"coins", 10}, {"coins", 20}, {"coins", 30}};

// One claim attempt at a local date and time, and what it must give (0: refused).
struct Attempt {
  const char* at;
  int amount;
};

struct ClaimCase {
  const char* name;
  // Order matters: each attempt builds on the record left by the ones before it.
  std::vector<Attempt> attempts;
};

class DailyClaims : public ::testing::TestWithParam<ClaimCase> {
 protected:
  // The parsed time is dereferenced unchecked, so the text must be a valid local date and time.
  void At(const char* local) { LocalClock::Set(*LocalClock::ParseLocal(local)); }

  test::HeadlessWorld world;
  TempFolder folder;
};

TEST_P(DailyClaims, OneClaimPerLocalDayAndTheCycleFollowsTheStreak) {
  for (const Attempt& attempt : GetParam().attempts) {
    At(attempt.at);
    // A fresh facility each time: every claim is read back from the file.
    DesktopDailyRewards rewards(kCycle, folder / "DailyRewardData");
    const DailyStatus before = rewards.Today();
    // Today is asked before Claim, so the status has to predict the outcome that the claim then
    // shows.
    EXPECT_EQ(before.canClaim, attempt.amount != 0) << attempt.at << ": " << before.reason;
    const Result<Prize> prize = rewards.Claim();
    if (attempt.amount == 0) {
      EXPECT_FALSE(prize) << attempt.at;
      continue;
    }
    ASSERT_TRUE(prize) << attempt.at << ": " << prize.Error();
    EXPECT_EQ(prize->amount, attempt.amount) << attempt.at;
    EXPECT_EQ(before.prize.amount, attempt.amount) << "the status shows the prize the claim gives";
    EXPECT_FALSE(rewards.Claim()) << attempt.at << ": a second claim the same day";
  }
}

// In the last case the claim on May 5 is followed by a clock on May 4, which is refused, and the
// evening of May 5 is refused too. May 6 then pays 20, so the refused attempts neither broke the
// streak nor advanced it. A gap is different: with May 3 missed, May 4 pays 10 again.
INSTANTIATE_TEST_SUITE_P(
    Dates, DailyClaims,
    ::testing::Values(
        ClaimCase{"first day", {{"2026-05-01T09:30:00", 10}}},
        ClaimCase{"same day again", {{"2026-05-01T00:00:01", 10}, {"2026-05-01T23:59:59", 0}}},
        ClaimCase{"days in a row wrap the cycle",
                  {{"2026-05-01T20:00:00", 10},
                   {"2026-05-02T00:00:10", 20},
                   {"2026-05-03T12:00:00", 30},
                   {"2026-05-04T12:00:00", 10},
                   {"2026-05-05T12:00:00", 20}}},
        ClaimCase{"across a month and a year",
                  {{"2026-12-31T22:00:00", 10}, {"2027-01-01T01:00:00", 20}, {"2027-01-02T01:00:00", 30}}},
        ClaimCase{"a missed day starts over",
                  {{"2026-05-01T09:00:00", 10}, {"2026-05-02T09:00:00", 20}, {"2026-05-04T09:00:00", 10}}},
        ClaimCase{"the clock set back never claims a day twice",
                  {{"2026-05-05T09:00:00", 10},
                   {"2026-05-04T09:00:00", 0},
                   {"2026-05-05T18:00:00", 0},
                   {"2026-05-06T09:00:00", 20}}}));

TEST(DesktopDailyRewardsTest, ADamagedRecordIsKeptAsideAndTheRewardsStartOver) {
  test::HeadlessWorld world;
  TempFolder folder;
  LogCapture log;
  LocalClock::Set(*LocalClock::ParseLocal("2026-05-01T09:00:00"));
  // The record is well-formed JSON with an impossible date, so the date itself must be checked.
  // The temporary stream closes at the end of the statement, which puts the text on disk before
  // the rewards read it.
  std::ofstream(folder / "DailyRewardData") << "{\"lastClaim\":\"2026-13-45\",\"streak\":2}";
  DesktopDailyRewards rewards(kCycle, folder / "DailyRewardData");
  const Result<Prize> prize = rewards.Claim();
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->amount, 10);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not a daily-reward record"));
  EXPECT_EQ(*Storage::ReadFile(folder / "DailyRewardData.damaged"),
            "{\"lastClaim\":\"2026-13-45\",\"streak\":2}");
}

TEST(DesktopDailyRewardsTest, AClaimThatCannotBeStoredGrantsNothing) {
  test::HeadlessWorld world;
  TempFolder folder;
  LocalClock::Set(*LocalClock::ParseLocal("2026-05-01T09:00:00"));
  // Nothing creates the "missing" folder, so the record has no place to be written.
  DesktopDailyRewards rewards(kCycle, folder / "missing" / "DailyRewardData");
  const Result<Prize> prize = rewards.Claim();
  ASSERT_FALSE(prize);
  EXPECT_NE(prize.Error().find("could not be stored"), std::string::npos);
  EXPECT_TRUE(rewards.Today().canClaim) << "the day is still unclaimed";
}

TEST(DesktopDailyRewardsTest, CycleFilesAreCheckedEntryByEntry) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Days in the messages count from 1: the zero amount is in the second entry, hence "day 2". A
  // missing type and a fractional amount are refused as well.
  const Case cases[] = {{"{}", "non-empty \"cycle\""},
                        {R"({"cycle":[]})", "non-empty \"cycle\""},
                        {R"({"cycle":[{"type":"coins","amount":5},{"type":"coins","amount":0}]})", "day 2"},
                        {R"({"cycle":[{"amount":5}]})", "day 1"},
                        {R"({"cycle":[{"type":"coins","amount":2.5}]})", "day 1"}};
  for (const Case& c : cases) {
    const auto cycle = DesktopDailyRewards::ParseCycle(c.text);
    ASSERT_FALSE(cycle) << c.text;
    EXPECT_NE(cycle.Error().find(c.error), std::string::npos) << cycle.Error();
  }
  const auto shipped = Storage::ReadFile(std::string(TIDECROSS_SOURCE_DIR) + "/content/rewards.json");
  ASSERT_TRUE(shipped);
  const auto cycle = DesktopDailyRewards::ParseCycle(*shipped);
  ASSERT_TRUE(cycle) << cycle.Error();
  EXPECT_EQ(cycle->size(), 7u) << "a seven-day cycle";
}

}  // namespace
}  // namespace platform::rewards
