// The exit question through the real binary: No keeps the game, Yes ends it with status 0,
// and the store keeps both answers under their own names.
#include <gtest/gtest.h>

#include <string>

#include "GameBinary.h"
#include "support/TempFolder.h"

namespace {

TEST(ExitQuestionTest, NoThenYesEndsTheGameNormallyWithBothAnswersStored) {
  TempFolder folder;
  const std::string data = " --data-dir '" + (folder / "data").string() + "'";
  const e2e::RunResult run = e2e::RunGame(
      "--headless --script '" + std::string(TIDECROSS_E2E_SCRIPTS) + "/exit-question.script'" + data,
      "SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(run.status, 0) << run.output;
  const e2e::RunResult report = e2e::RunGame("--analytics-report" + data);
  ASSERT_EQ(report.status, 0) << report.output;
  const std::size_t cancel = report.output.find("  CancelExitGame  {}");
  const std::size_t exit = report.output.find("  ExitGame  {}");
  ASSERT_NE(cancel, std::string::npos) << report.output;
  ASSERT_NE(exit, std::string::npos) << report.output;
  EXPECT_LT(cancel, exit) << "No was answered before Yes";
}

}  // namespace
