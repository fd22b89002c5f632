// tidecross --analytics-report over the store the game leaves in its data folder.
#include <gtest/gtest.h>

#include <regex>

#include "GameBinary.h"
#include "support/TempFolder.h"

namespace {

TEST(AnalyticsReportTest, EachLaunchIsASessionInTheReport) {
  TempFolder folder;
  // Both launches and the report share this one folder, which is how two sessions come to be in
  // the store. The quotes keep a path with spaces as one argument.
  const std::string data = " --data-dir '" + (folder / "data").string() + "'";
  for (int launch = 0; launch < 2; ++launch) {
    const e2e::RunResult run = e2e::RunGame("--headless --frames 3" + data);
    ASSERT_EQ(run.status, 0) << run.output;
  }
  const e2e::RunResult report = e2e::RunGame("--analytics-report" + data);
  ASSERT_EQ(report.status, 0) << report.output;
  // Row #2 must follow row #1 directly, so the two launches have to appear as separate sessions.
  EXPECT_TRUE(
      std::regex_search(report.output, std::regex(R"(Sessions\n  #1  \S+Z \.\. \S+Z  \d+ events\n  #2  )")))
      << report.output;
  EXPECT_NE(report.output.find("Events per name\n"), std::string::npos);
  EXPECT_NE(report.output.find("Last 50 events\n"), std::string::npos);
  EXPECT_EQ(report.output.find("Data folder"), std::string::npos) << "the game did not start";
}

// The folder exists but is empty. Besides the exit code and message, the report must not create a
// store while looking for one.
TEST(AnalyticsReportTest, AFolderWithoutAStoreIsAnErrorAndStaysEmpty) {
  TempFolder folder;
  const e2e::RunResult report =
      e2e::RunGame("--analytics-report --data-dir '" + folder.Path().string() + "'");
  EXPECT_EQ(report.status, 1);
  EXPECT_NE(report.output.find("Analytics.db: no analytics store"), std::string::npos) << report.output;
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

}  // namespace
