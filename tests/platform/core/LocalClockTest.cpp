// The local date and time follows the engine's clock from its start point.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class LocalClockTest : public ::testing::Test {
 protected:
  // Shared with the engine, so the test can move engine time without running a frame. It must be
  // declared before engine_, whose initializer reads it.
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(100.0);
  Engine engine_{EngineConfig{.clock = clock_}};
};

TEST_F(LocalClockTest, StartsAtTheRealTimeAndMovesOnlyWithTheEngineClock) {
  const auto before = std::chrono::system_clock::now();
  const LocalClock::TimePoint first = LocalClock::Now();
  // The second of slack on either side absorbs rounding and the time that passes between the
  // calls.
  EXPECT_GE(first, before - 1s);
  EXPECT_LE(first, std::chrono::system_clock::now() + 1s);
  EXPECT_EQ(LocalClock::Now(), first) << "a manual clock that did not move leaves the date where it was";
  clock_->Advance(90.0);
  EXPECT_EQ(LocalClock::Now() - first, std::chrono::system_clock::duration(90s));
}

TEST_F(LocalClockTest, SetAndAdvanceMoveTheDateButNotTheEngine) {
  const auto start = LocalClock::ParseLocal("2026-05-01T23:59:30");
  ASSERT_TRUE(start);
  LocalClock::Set(*start);
  // 45 s past 23:59:30 is 00:00:15 on the next day, so the date has to roll over too.
  clock_->Advance(45.0);
  EXPECT_EQ(LocalClock::FormatLocal(LocalClock::Now()), "2026-05-02T00:00:15");
  const std::tm local = LocalClock::LocalNow();
  EXPECT_EQ(local.tm_mday, 2);
  EXPECT_EQ(local.tm_hour, 0);
  LocalClock::Advance(std::chrono::hours(24 * 3));
  EXPECT_EQ(LocalClock::FormatLocal(LocalClock::Now()), "2026-05-05T00:00:15");
  LocalClock::Advance(-15s);
  EXPECT_EQ(LocalClock::FormatLocal(LocalClock::Now()), "2026-05-05T00:00:00");
  // 100 at the start plus the 45 advanced above. The three-day jump and the step back of 15 s
  // changed only the local date.
  EXPECT_EQ(clock_->NowSeconds(), 145.0);
}

TEST(LocalClockParseTest, OnlyRealDatesInTheOneFormParse) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The two 29 February rows differ only in year: 2024 is a leap year and 2025 is not. The others
  // each break one rule, such as a range, the separator, a field's width or trailing text.
  const Case cases[] = {
      {"2026-05-01T09:30:00", true},
      {"2024-02-29T00:00:00", true},
      {"2025-02-29T00:00:00", false},
      {"2026-13-01T09:30:00", false},
      {"2026-05-01T24:00:00", false},
      {"2026-05-01T09:60:00", false},
      {"2026-05-01 09:30:00", false},
      {"2026-5-01T09:30:00", false},
      {"2026-05-01T09:30", false},
      {"2026-05-01T09:30:00Z", false},
      {"", false},
      {"2026-05-0xT09:30:00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = LocalClock::ParseLocal(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid);
    if (parsed) {
      // Formatting must give back the exact input, which also catches a parse that shifts the
      // time.
      EXPECT_EQ(LocalClock::FormatLocal(*parsed), c.text);
    }
  }
}

}  // namespace
}  // namespace platform
