// tidecross --script through the real binary: exit statuses 0, 2 and 3 with their exact
// messages, and what a scripted run leaves behind.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameBinary.h"
#include "platform/render/ScreenCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace e2e;

// The folder comes from a macro the build must define; the scripts kept with the tests are
// addressed as this plus a name, while short one-off scripts are written into the test's own
// TempFolder.
const std::string kScripts = TIDECROSS_E2E_SCRIPTS;

// Runs a script headless with its own data and output folders.
RunResult RunScript(const TempFolder& folder, const std::string& script, const std::string& extra = "") {
  // Quotes keep a path with blanks in one piece. `extra` goes in bare at the end, so it can carry
  // an option together with its value, as in "--size 800x600".
  return RunGame("--headless --script '" + script + "' --data-dir '" + (folder / "data").string() +
                     "' --screenshot-dir '" + (folder / "out").string() + "' " + extra,
                 "SDL_VIDEODRIVER=offscreen");
}

TEST(ScriptRunTest, APassingScriptCountsThreeLaunchesAndExitsZero) {
  TempFolder folder;
  const RunResult run = RunScript(folder, kScripts + "/launches.script");
  EXPECT_EQ(run.status, 0) << run.output;
  // The 10 is the number of steps in launches.script, so a step added to or taken from that script
  // has to be matched here.
  EXPECT_NE(run.output.find("script: 10 steps passed"), std::string::npos) << run.output;
  // Compared whole, so an extra field or a blank in the stored JSON fails too. The count can be
  // exact because the data folder starts out absent in a fresh TempFolder.
  EXPECT_EQ(ReadFile(folder / "data" / "GameInfoData"), "{\"gameLunched\":3}");
}

TEST(ScriptRunTest, AFailingExpectationExitsThreeWithWhereAndWhatAfterANormalShutdown) {
  TempFolder folder;
  const std::string script = kScripts + "/failing/wrong-title.script";
  const RunResult run = RunScript(folder, script);
  EXPECT_EQ(run.status, 3) << run.output;
  // The message begins with the script's path just as it was passed in, then the line of the
  // failed step. It is searched for, so other output may surround it, while the trailing newline
  // still pins its end.
  EXPECT_NE(run.output.find(script + ":3: expect-text: \"SplashCanvas/Title\" shows \"Tidecross\"\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("never reached"), std::string::npos);
  // Status 3 still goes through the normal shutdown: the launch counted in this run has to be on
  // disk although the script failed.
  EXPECT_EQ(ReadFile(folder / "data" / "GameInfoData"), "{\"gameLunched\":1}") << "the stores were flushed";
}

TEST(ScriptRunTest, ABadScriptExitsTwoWithFileAndLineBeforeAnyFileIsTouched) {
  TempFolder folder;
  const std::string script = kScripts + "/failing/unknown-step.script";
  const RunResult run = RunScript(folder, script);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_EQ(run.output, script + ":4: unknown step \"fly\"\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST(ScriptRunTest, AMissingOrUnreadableScriptIsRefusedWithAMessage) {
  TempFolder folder;
  const RunResult missing = RunScript(folder, (folder / "nowhere.script").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output,
            (folder / "nowhere.script").string() + ": cannot read the script: no such file\n");
  // A folder exists but cannot be read as a script, which must give a different reason from the
  // missing path above.
  const RunResult directory = RunScript(folder, folder.Path().string());
  EXPECT_EQ(directory.status, 2);
  EXPECT_EQ(directory.output, folder.Path().string() + ": cannot read the script: not a regular file\n");
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the game opens it. The step itself is known; its argument is what gets refused, with
  // the line number and the usage.
  std::ofstream(folder / "scene.script") << "load-scene Nowhere\n";
  const RunResult scene = RunScript(folder, (folder / "scene.script").string());
  EXPECT_EQ(scene.status, 2);
  EXPECT_EQ(scene.output,
            (folder / "scene.script").string() +
                ":1: load-scene: no scene \"Nowhere\" in the build list (usage: load-scene NAME)\n");
  // Checked once for all three runs, since they share this folder: a data folder created by any of
  // them would still be there.
  EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

TEST(ScriptRunTest, HeadlessTheUiFollowsTheSizeOptionWithoutARenderer) {
  TempFolder folder;
  std::ofstream(folder / "dump.script") << "dump-ui ui.json\n";
  const RunResult run = RunScript(folder, (folder / "dump.script").string(), "--size 800x600");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("renderer:"), std::string::npos) << "no screenshot, so no renderer";
  const std::string dump = ReadFile(folder / "out" / "ui.json");
  // The fragment includes the dump's line breaks and indentation, so a change of JSON layout fails
  // here as well. The last two numbers are the 800 and 600 of --size.
  EXPECT_NE(
      dump.find(
          "\"path\": \"SplashCanvas\",\n    \"rect\": [\n      0.0,\n      0.0,\n      800.0,\n      600.0"),
      std::string::npos)
      << dump;
}

TEST(ScriptRunTest, TheFrameCapStopsAScriptThatHasNotFinished) {
  TempFolder folder;
  std::ofstream(folder / "long.script") << "wait 5\nwait 1h\n";
  const RunResult run = RunScript(folder, (folder / "long.script").string(), "--frames 20");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.output.find(":2: wait: stopped by the frame cap (20 frames)"), std::string::npos)
      << run.output;
}

TEST(ScriptRunTest, AScreenshotStepWritesThisFramesPictureAtTheScriptsSize) {
  TempFolder folder;
  const RunResult run = RunScript(folder, kScripts + "/start-splash.script");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string bytes = ReadFile(folder / "out" / "start-splash.png");
  platform::FrameImage image;
  // These are assertions because the pixel reads below, at (5, 5) and along the middle row, rely
  // on a decoded picture of the expected size.
  ASSERT_TRUE(platform::FrameImage::DecodePNG(std::vector<uint8_t>(bytes.begin(), bytes.end()), image));
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 360);
  const uint8_t* corner = image.Pixel(5, 5);
  // The channels add up as int, so the sum cannot wrap: 30 + 40 + 45 = 115 still counts as dark,
  // out of a possible 765.
  EXPECT_LT(corner[0] + corner[1] + corner[2], 120) << "the dark background";
  int light = 0;
  for (int x = 0; x < image.width; ++x) {
    const uint8_t* p = image.Pixel(x, image.height / 2);
    // A pixel counts as light when all three channels exceed 200. More than 20 such pixels among
    // the 640 of row 180 are enough, so the check does not depend on exact letter shapes.
    if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
  }
  EXPECT_GT(light, 20) << "the title's letters across the middle";
  EXPECT_NE(ReadFile(folder / "out" / "start-splash.json").find("\"path\": \"SplashCanvas/Title\""),
            std::string::npos);
}

}  // namespace
