// The game binary as a player's machine runs it: headless, a few frames, a data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "GameBinary.h"
#include "platform/render/ScreenCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace e2e;

TEST(GameBinaryTest, HeadlessRunsWritesTheSaveFilesAndCountsLaunches) {
  TempFolder folder;
  const std::string args = "--headless --frames 5 --data-dir '" + (folder / "data").string() + "'";
  // Every launch shares one data folder, so the count has to survive from process to process: the
  // second pass expects {"gameLunched":2}. A failed ASSERT leaves the whole test, not just this
  // pass.
  for (int launch = 1; launch <= 3; ++launch) {
    SCOPED_TRACE(launch);
    const RunResult run = RunGame(args);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Scene StartScene loaded"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GameManagers: GameInstanceManager, GameDataManager, PlayerManager"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Ran 5 frames"), std::string::npos) << run.output;
    // The whole file is compared, so a trailing newline would fail. ReadFile gives an empty string
    // for a file it cannot open, so a missing save fails here too.
    EXPECT_EQ(ReadFile(folder / "data" / "GameInfoData"), "{\"gameLunched\":" + std::to_string(launch) + "}");
    // regex_match must cover the entire text, and the number in the name may vary between runs:
    // Player7 and Player123 pass, Player1234 does not.
    EXPECT_TRUE(std::regex_match(
        ReadFile(folder / "data" / "PlayerData"),
        std::regex(R"(\{"name":"Player[0-9]{1,3}","level":0,"age":0,"xp":0,"coins":100\})")));
  }
  EXPECT_NE(ReadFile(folder / "data" / "tidecross.log").find("Launch 3"), std::string::npos);
}

TEST(GameBinaryTest, ADamagedSaveFileDoesNotStopStartUp) {
  TempFolder folder;
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before the game starts.
  std::ofstream(folder / "GameInfoData", std::ios::binary) << "{\"gameLunched\":";
  const RunResult run = RunGame("--headless --frames 2 --data-dir '" + folder.Path().string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Save file " + (folder / "GameInfoData").string() + " is damaged"),
            std::string::npos)
      << run.output;
  // Counting starts again at 1, while the damaged bytes are kept unchanged under the .corrupt
  // name.
  EXPECT_EQ(ReadFile(folder / "GameInfoData"), "{\"gameLunched\":1}");
  EXPECT_EQ(ReadFile(folder / "GameInfoData.corrupt"), "{\"gameLunched\":");
}

TEST(GameBinaryTest, AMissingContentFolderIsAClearErrorAndTouchesNoSaveFile) {
  TempFolder folder;
  // RunGame puts the setting in front of the command, so the shell applies it to this one process
  // and the test's own environment stays as it was.
  const RunResult run = RunGame("--headless --frames 2 --data-dir '" + folder.Path().string() + "'",
                                "TIDECROSS_CONTENT_DIR='" + (folder / "nowhere").string() + "'");
  // Exactly 1 tells a reported error from a crash, which RunGame gives as -1, and from the shell's
  // 127 for a binary it cannot find.
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot load the layer table " + (folder / "nowhere" / "layers.json").string()),
            std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder / "GameInfoData"));
}

// The room server takes the same list (tests/platform/net): one set of names for every program.
TEST(GameBinaryTest, EveryLogLevelNameIsTakenByTheGameAndItsModes) {
  TempFolder folder;
  // Copying each literal into a std::string is what lets the + below join it to the arguments.
  for (const std::string level : {"trace", "debug", "info", "warning", "warn", "error", "off"}) {
    SCOPED_TRACE(level);
    const RunResult run = RunGame("--headless --frames 1 --log-level " + level + " --data-dir '" +
                                  folder.Path().string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
  }
  // The test bed honours both too: its log goes to the data folder, and at "off" there is none,
  // while its figures still print.
  TempFolder bed;
  const std::string testbed = "--testbed --headless --report --data-dir '" + bed.Path().string() + "'";
  const RunResult loud = RunGame(testbed + " --log-level debug");
  ASSERT_EQ(loud.status, 0) << loud.output;
  EXPECT_NE(loud.output.find("0-100 km/h"), std::string::npos) << loud.output;
  const std::string log = ReadFile(bed / "tidecross.log");
  EXPECT_NE(log.find("started; data folder " + bed.Path().string()), std::string::npos) << log;
  // Without this the loud run's log would still be there and the emptiness check below would fail.
  // That check accepts an absent log as well as an empty one.
  std::filesystem::remove(bed / "tidecross.log");
  const RunResult quiet = RunGame(testbed + " --log-level off");
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_NE(quiet.output.find("0-100 km/h"), std::string::npos) << quiet.output;
  EXPECT_EQ(ReadFile(bed / "tidecross.log"), "");
  EXPECT_EQ(quiet.output.find("started; data folder"), std::string::npos) << quiet.output;
}

TEST(GameBinaryTest, BadCommandLinesAreRefusedWithAMessage) {
  TempFolder folder;
  // "--quality High" is refused here although the showcase test below passes the same value,
  // because --showcase is absent; with --showcase it is the name Ultra that is refused. Port 99999
  // is above the 65535 limit.
  for (const char* args : {"--frames -3", "--frames many", "--log-level loud", "--size 12",
                           "--safe-area 120,0,0", "--safe-area -1,0,0,0", "--server host:99999",
                           "--server a:b:c", "--quality High", "--showcase --quality Ultra"}) {
    SCOPED_TRACE(args);
    // The arguments go in unquoted so that the shell splits "--frames -3" into two words.
    const RunResult run = RunGame("--headless --data-dir '" + folder.Path().string() + "' " + args);
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(run.output.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "GameInfoData")) << "refused before start-up";
  }
}

TEST(GameBinaryTest, AHeadlessScreenshotShowsTheStartSplash) {
  TempFolder folder;
  const std::filesystem::path png = folder / "start.png";
  const RunResult run = RunGame("--headless --frames 4 --size 640x360 --data-dir '" + folder.Path().string() +
                                    "' --screenshot '" + png.string() + "'",
                                "SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string bytes = ReadFile(png);
  platform::FrameImage image;
  ASSERT_TRUE(platform::FrameImage::DecodePNG(std::vector<uint8_t>(bytes.begin(), bytes.end()), image));
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 360);
  // The corners are the dark background; the title's letters across the middle are light.
  const uint8_t* corner = image.Pixel(5, 5);
  // The channels add up as int, so the sum cannot wrap at 255: 30 + 40 + 45 = 115 still counts as
  // dark.
  EXPECT_LT(corner[0] + corner[1] + corner[2], 120);
  int light = 0;
  for (int x = 0; x < image.width; ++x) {
    // Samples a single row, 360 / 2 + 20 = 200, over all 640 columns. A pixel is light only when
    // all three channels exceed 200, so a strong yellow such as 255, 220, 0 is not counted.
    const uint8_t* p = image.Pixel(x, image.height / 2 + 20);
    if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
  }
  EXPECT_GT(light, 20) << "no title text across the middle of the splash";
}

// Screenshots of the showcase can be taken at each preset (the default is the stored one).
TEST(GameBinaryTest, TheShowcaseDrawsTheChosenPreset) {
  TempFolder folder;
  for (const char* preset : {"Low", "High"}) {
    SCOPED_TRACE(preset);
    // One file per preset, so the High pass cannot succeed on the picture left by Low.
    const std::filesystem::path png = folder / (std::string(preset) + ".png");
    const RunResult run =
        RunGame("--showcase --headless --size 320x180 --quality " + std::string(preset) + " --data-dir '" +
                    folder.Path().string() + "' --screenshot '" + png.string() + "'",
                "SDL_VIDEODRIVER=offscreen");
    ASSERT_EQ(run.status, 0) << run.output;
    // The printed line is what shows which preset was used; the picture is checked only for
    // decoding and width.
    EXPECT_NE(run.output.find("showcase: the " + std::string(preset) + " quality preset"), std::string::npos)
        << run.output;
    platform::FrameImage image;
    const std::string bytes = ReadFile(png);
    ASSERT_TRUE(platform::FrameImage::DecodePNG(std::vector<uint8_t>(bytes.begin(), bytes.end()), image));
    EXPECT_EQ(image.width, 320);
  }
}

}  // namespace
