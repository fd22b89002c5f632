// The manual clock and the log's level names and filtering.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/LogCapture.h"

namespace platform {
namespace {

// 2.0, 0.25 and their sum are exact in binary, so the readings can be compared with EXPECT_EQ. The
// step of -5.0 is ignored rather than clamped to zero: the clock stays at 2.25.
TEST(ManualClockTest, MovesOnlyForwardAndOnlyWhenTold) {
  ManualClock clock(2.0);
  EXPECT_EQ(clock.NowSeconds(), 2.0);
  clock.Advance(0.25);
  EXPECT_EQ(clock.NowSeconds(), 2.25);
  clock.Advance(-5.0);
  EXPECT_EQ(clock.NowSeconds(), 2.25);
}

TEST(RealClockTest, NeverGoesBackwards) {
  RealClock clock;
  double last = clock.NowSeconds();
  for (int i = 0; i < 1000; ++i) {
    const double now = clock.NowSeconds();
    // Equal readings pass, since two calls can fall within the same clock tick.
    ASSERT_GE(now, last);
    last = now;
  }
}

class LogLevelTest : public ::testing::Test {
 protected:
  // Level and log file are static state of Log that outlives a test, so every test in this fixture
  // puts both back for the next one.
  ~LogLevelTest() override {
    Log::CloseFile();
    Log::SetLevel(LogLevel::Info);
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(LogLevelTest, EveryProgramAcceptsTheSameNames) {
  struct Case {
    const char* name;
    bool known;
    LogLevel level;
  };
  const Case cases[] = {{"trace", true, LogLevel::Trace},  {"debug", true, LogLevel::Debug},
                        {"info", true, LogLevel::Info},    {"warning", true, LogLevel::Warning},
                        {"warn", true, LogLevel::Warning}, {"error", true, LogLevel::Error},
                        {"off", true, LogLevel::Off},      {"loud", false, LogLevel::Error},
                        {"", false, LogLevel::Error},      {"Info", false, LogLevel::Error}};
  for (const Case& c : cases) {
    // Each round starts at Error, the level expected for the unknown names, so those rows show
    // that a refused name leaves the level as it was. Names are case-sensitive: "Info" is refused.
    Log::SetLevel(LogLevel::Error);
    EXPECT_EQ(Log::SetLevel(c.name), c.known) << c.name;
    EXPECT_EQ(Log::Level(), c.level) << c.name;
    if (c.known) {
      EXPECT_NE(std::string(Log::LevelNames()).find(c.name), std::string::npos) << c.name;
    }
  }
}

TEST_F(LogLevelTest, TheFileGetsLinesAtOrAboveTheLevelAndCapturesGetAll) {
  const auto path = std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / "levels.log";
  // Lines left by an earlier run must not be able to satisfy the checks below.
  std::filesystem::remove(path);
  ASSERT_TRUE(Log::OpenFile(path.string()));
  LogCapture capture;
  Log::SetLevel(LogLevel::Warning);
  Log::Info("quiet line");
  Log::Warning("loud line {}", 2);
  // Off silences errors too, the highest level the names offer.
  Log::SetLevel(LogLevel::Off);
  Log::Error("silenced line");
  // Closing comes before reading, so that nothing written is still waiting in a buffer.
  Log::CloseFile();
  const std::string text = Read(path);
  EXPECT_EQ(text.find("quiet line"), std::string::npos);
  EXPECT_NE(text.find("[warning] loud line 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("silenced line"), std::string::npos);
  // A capture gets the bare text whatever the level; the "[warning]" prefix belongs to the file.
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"quiet line", "loud line 2", "silenced line"}));
}

TEST_F(LogLevelTest, AnUnopenableFileIsRefusedWithAWarning) {
  LogCapture capture;
  EXPECT_FALSE(Log::OpenFile("/nonexistent/folder/x.log"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot open the log file /nonexistent/folder/x.log"));
}

}  // namespace
}  // namespace platform
