// The game's start-up settings: the command line first, then the environment, then the engine's
// defaults; a value the game cannot use is reported, never silently taken.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "LaunchConfig.h"
#include "Product.h"

namespace {

using platform::AudioOutput;

// One row of the table: the --data-dir option and the variables that are set, then the settings
// and the number of warnings they must lead to.
struct Case {
  const char* name;
  std::string dataDirOption;
  std::map<std::string, std::string> environment;
  std::string dataDir, contentDir, soundFont;
  AudioOutput audio;
  size_t warnings;
};

TEST(LaunchConfigTest, OptionsThenEnvironmentThenEngineDefaults) {
  // The two data folder variables are used differently: TIDECROSS_DATA_DIR is taken as it stands,
  // while XDG_DATA_HOME is a parent folder, so \"/xdg\" becomes \"/xdg/tidecross\".
  const Case cases[] = {
      {"nothing set", "", {}, "", "", "", AudioOutput::Auto, 0},
      {"--data-dir wins",
       "/cli",
       {{"TIDECROSS_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}},
       "/cli",
       "",
       "",
       AudioOutput::Auto,
       0},
      {"data folder variable over XDG",
       "",
       {{"TIDECROSS_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}},
       "/env",
       "",
       "",
       AudioOutput::Auto,
       0},
      {"XDG data home", "", {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/tidecross", "", "", AudioOutput::Auto, 0},
      {"content folder", "", {{"TIDECROSS_CONTENT_DIR", "/c"}}, "", "/c", "", AudioOutput::Auto, 0},
      {"SoundFont", "", {{"TIDECROSS_SOUNDFONT", "/f.sf2"}}, "", "", "/f.sf2", AudioOutput::Auto, 0},
      {"null audio", "", {{"TIDECROSS_AUDIO", "null"}}, "", "", "", AudioOutput::Null, 0},
      {"sound card", "", {{"TIDECROSS_AUDIO", "sdl"}}, "", "", "", AudioOutput::Device, 0},
      {"unknown audio output", "", {{"TIDECROSS_AUDIO", "loud"}}, "", "", "", AudioOutput::Auto, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppOptions options;
    options.dataDir = c.dataDirOption;
    // Answers from the row's map instead of the process environment, so variables set on the test
    // machine cannot change a result. A name missing from the map counts as unset.
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const LaunchConfig launch = MakeLaunchConfig(options, lookup);
    EXPECT_EQ(launch.engine.dataDir, c.dataDir);
    EXPECT_EQ(launch.engine.contentDir, c.contentDir);
    EXPECT_EQ(launch.engine.soundFont, c.soundFont);
    EXPECT_EQ(launch.engine.audio, c.audio);
    // A wrong count has to stop the test here, because the next check reads the first warning.
    ASSERT_EQ(launch.warnings.size(), c.warnings);
    // The warning must quote both the variable and the refused value. The text is fixed to the one
    // row that expects a warning, so another such row would need its own.
    if (c.warnings > 0) {
      EXPECT_NE(launch.warnings[0].find("TIDECROSS_AUDIO=loud"), std::string::npos);
    }
  }
}

TEST(LaunchConfigTest, TheProgramSaysWhoItIs) {
  AppOptions options;
  options.headless = true;
  // The lookup reports every variable as unset, which leaves the options and the program's own
  // constants as the source of these values.
  const platform::EngineConfig config =
      MakeLaunchConfig(options, [](const char*) { return std::nullopt; }).engine;
  EXPECT_TRUE(config.headless);
  EXPECT_TRUE(config.logToFile);
  EXPECT_EQ(config.app.name, "Tidecross");
  EXPECT_EQ(config.app.appId, product::kAppId);
  EXPECT_EQ(config.app.dataFolder, "tidecross");
  EXPECT_EQ(config.app.logFile, "tidecross.log");
  EXPECT_EQ(config.app.UserAgent(), std::string("Tidecross/") + product::kVersion);
}

}  // namespace
