// Layers, Random, Application and Log: the small static services of the core.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"

namespace platform {
namespace {

// Writes `text` to a file in the test binary folder and returns its path. The stream is a
// temporary, closed at the end of its statement, so the content is on file before the caller opens
// it. An older file of the same name is overwritten.
std::filesystem::path TempFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / name;
  std::ofstream(path) << text;
  return path;
}

// The layer table is per engine: each case registers into its own.
class LayersTest : public ::testing::Test {
 protected:
  Engine engine_;
};

TEST_F(LayersTest, BuiltInNamesAndRegisteredOnesMapBothWays) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  // An unregistered name gives -1, so the result must be checked before it is used as a shift
  // count.
  EXPECT_EQ(Layers::NameToLayer("WaterPlane"), -1);
  ASSERT_TRUE(Layers::Register("WaterPlane", 4));
  EXPECT_EQ(Layers::NameToLayer("WaterPlane"), 4);
  EXPECT_EQ(Layers::LayerToName(4), "WaterPlane");
  EXPECT_EQ(Layers::LayerToName(40), "");
  // Layers are bits of a 32-bit mask, so 31 is the highest index and 32 the first one refused.
  EXPECT_FALSE(Layers::Register("Bad", 32));
}

TEST_F(LayersTest, MaskHasTheBitsOfKnownNamesOnly) {
  Layers::Register("WaterPlane", 4);
  Layers::Register("ColliderCar", 9);
  LogCapture capture;
  // The mask is 16 + 512 = 528. The unknown name adds no bit and is reported as a warning, so the
  // known layers still count.
  EXPECT_EQ(LayerMask::GetMask({"WaterPlane", "ColliderCar", "Nope"}), (1u << 4) | (1u << 9));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown layer \"Nope\""));
}

struct TableCase {
  const char* name;
  const char* text;
  bool loads;
};

// Building on LayersTest gives each table its own engine, so a layer loaded in one case cannot
// show up in the next.
class LayerTable : public LayersTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(LayerTable, LoadsWholeTablesAndRejectsBadOnesUntouched) {
  LogCapture capture;
  const auto path = TempFile(std::string("layers_") + GetParam().name + ".json", GetParam().text);
  EXPECT_EQ(Layers::LoadTable(path.string()), GetParam().loads);
  // The "OutOfRange" table holds a valid RopePlace beside a bad entry. Getting -1 there shows that
  // one bad entry rejects the whole table and that nothing is registered from it.
  EXPECT_EQ(Layers::NameToLayer("RopePlace"), GetParam().loads ? 10 : -1);
  EXPECT_EQ(capture.Contains(LogLevel::Error, "layer table"), !GetParam().loads);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerTable,
    ::testing::Values(TableCase{"Good", R"({"layers": {"Default": 0, "RopePlace": 10}})", true},
                      TableCase{"NotJson", "layers: RopePlace", false},
                      TableCase{"NoLayersKey", R"({"RopePlace": 10})", false},
                      TableCase{"OutOfRange", R"({"layers": {"RopePlace": 10, "Far": 40}})", false},
                      TableCase{"WrongType", R"({"layers": {"RopePlace": "ten"}})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayersFileTest, MissingTableIsAnError) {
  LogCapture capture;
  EXPECT_FALSE(Layers::LoadTable("/nonexistent/layers.json"));
  EXPECT_TRUE(capture.Contains("cannot be read"));
}

TEST(RandomTest, SameSeedGivesTheSameSequenceWithinTheRange) {
  Random::Seed(42);
  std::vector<int> first;
  // The possible values are 3, 4, 5 and 6. With 200 draws both ends turn up for this seed, which
  // the minimum and maximum checks below depend on.
  for (int i = 0; i < 200; ++i) first.push_back(Random::Range(3, 7));
  Random::Seed(42);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(3, 7), first[static_cast<size_t>(i)]);
  EXPECT_EQ(*std::min_element(first.begin(), first.end()), 3);
  EXPECT_EQ(*std::max_element(first.begin(), first.end()), 6) << "the upper bound is exclusive";
  // An empty integer range returns its bound instead of failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    const float f = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    // The float overload may return its upper bound, unlike the integer one, so the check is "less
    // or equal".
    ASSERT_LE(f, 2.5f);
  }
}

class ApplicationTest : public ::testing::Test {
 protected:
  // These settings are static and outlive any engine, so they are reset here. A destructor also
  // runs after a failed ASSERT, which leaves the test body early.
  ~ApplicationTest() override {
    Application::DataDirOverride("");
    Application::ContentDirOverride("");
    Application::Identify({});
    Application::SetUrlOpener({});
  }
};

TEST_F(ApplicationTest, DataPathIsTheProgramsChoiceElseTheUsersFolderNamedByTheProgram) {
  EngineConfig config;
  config.app.dataFolder = "racer";
  {
    Engine engine(config);
    // The expected path uses the home folder from the user database, not the HOME variable. The
    // returned record is static storage that a later call may overwrite, so it is read right away.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Application::PersistentDataPath(), std::string(user->pw_dir) + "/.local/share/racer");
    EXPECT_EQ(Application::Info().dataFolder, "racer");
  }
  // Set after the engine has closed, which shows that the override works without one.
  Application::DataDirOverride("/cli/data");
  EXPECT_EQ(Application::PersistentDataPath(), "/cli/data");
}

TEST_F(ApplicationTest, ContentIsTheProgramsChoiceElseTheBuildsFolder) {
  // These tests run from the build folder, whose content link leads to the source tree's.
  const std::filesystem::path found = Application::ContentPath();
  EXPECT_TRUE(std::filesystem::is_regular_file(found / "layers.json")) << found;
  // Compares the folders themselves and not their spelling, so a path through the link equals the
  // source folder.
  EXPECT_TRUE(std::filesystem::equivalent(found, std::filesystem::path(TIDECROSS_SOURCE_DIR) / "content"))
      << found;
  EngineConfig config;
  config.contentDir = "/elsewhere/content";
  Engine engine(config);
  // The configured folder is returned as given, in place of the one found by searching.
  EXPECT_EQ(Application::ContentPath(), "/elsewhere/content");
}

// A program's folder tree laid out under a fresh temp folder.
class ContentSearchTest : public ::testing::Test {
 protected:
  ContentSearchTest() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "content-search-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  ~ContentSearchTest() override {
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void Folder(const std::string& relative) { std::filesystem::create_directories(root_ / relative); }
  void File(const std::string& relative) {
    // Creates the parent folders first, because an ofstream does not create missing directories.
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << "";
  }
  std::filesystem::path root_;
};

TEST_F(ContentSearchTest, InstalledBesideBinElseTheBuildFoldersLinkElseNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> folders, files;
    std::string executable, dataFolder, expected;  // expected relative to the root; "" for none
  };
  // Two lookups are covered. For "bin/racer" with the name "racer", the installed one goes from
  // bin to its sibling and finds share/racer/content. The build lookup climbs from the executable
  // to a folder holding CMakeCache.txt and takes its content folder, so
  // "tests/platform/core/test_core" climbs three levels. The installed one wins when both match,
  // and an empty name skips it even though the path "share//content" exists.
  const Case cases[] = {
      {"installed", {"share/racer/content", "bin"}, {}, "bin/racer", "racer", "share/racer/content"},
      {"installed under another name", {"share/other/content", "bin"}, {}, "bin/racer", "racer", ""},
      {"build folder", {"content", "apps/racer"}, {"CMakeCache.txt"}, "apps/racer/racer", "racer", "content"},
      {"test deep in a build folder",
       {"content", "tests/platform/core"},
       {"CMakeCache.txt"},
       "tests/platform/core/test_core",
       "",
       "content"},
      {"build folder without content", {"apps/racer"}, {"CMakeCache.txt"}, "apps/racer/racer", "racer", ""},
      {"content folder but no build", {"content", "apps/racer"}, {}, "apps/racer/racer", "racer", ""},
      {"installed wins over a build around it",
       {"content", "stage/share/racer/content", "stage/bin"},
       {"CMakeCache.txt"},
       "stage/bin/racer",
       "racer",
       "stage/share/racer/content"},
      {"no name, no installed lookup", {"share//content", "bin"}, {}, "bin/racer", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty root. A CMakeCache.txt left by an earlier case would turn the
    // next tree into a build folder.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    for (const std::string& f : c.folders) Folder(f);
    for (const std::string& f : c.files) File(f);
    // The executable is not created in any case, so the search works from its path alone.
    const std::filesystem::path found = Application::FindContent(root_ / c.executable, c.dataFolder);
    if (c.expected.empty()) {
      EXPECT_TRUE(found.empty()) << found;
    } else {
      // `equivalent` throws for a path that does not exist, so an empty result stops the test
      // before that call.
      ASSERT_FALSE(found.empty());
      EXPECT_TRUE(std::filesystem::equivalent(found, root_ / c.expected)) << found;
    }
  }
}

TEST_F(ApplicationTest, EngineDataDirBecomesThePersistentPath) {
  EngineConfig config;
  config.dataDir = "/engine/data";
  Engine engine(config);
  EXPECT_EQ(Application::PersistentDataPath(), "/engine/data");
}

TEST_F(ApplicationTest, QuitStopsTheRunLoop) {
  EngineConfig config;
  // Run moves a manual clock on by itself, so the frames do not depend on real time.
  config.clock = std::make_shared<ManualClock>();
  Engine engine(config);
  int frames = 0;
  engine.AddSystem(LoopPhase::Update, [&] {
    if (++frames == 3) Application::Quit();
  });
  // The 100 is only an upper limit that ends the test if Quit fails to. The third update asks to
  // quit, and no fourth one runs.
  engine.Run(100);
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(ApplicationTest, RunAdvancesAManualClockOneFramePeriodAtATime) {
  auto clock = std::make_shared<ManualClock>();
  EngineConfig config;
  config.clock = clock;
  config.targetFrameRate = 50;
  Engine engine(config);
  engine.Run(10);
  // 50 frames per second gives a period of 0.02 s, and ten frames give 0.2 s. The tolerance is
  // there because 0.02 has no exact binary form and the sum may be slightly off.
  EXPECT_NEAR(clock->NowSeconds(), 0.2, 1e-9);
}

struct UrlCase {
  const char* url;
  bool opens;
};

class OpenUrl : public ApplicationTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(OpenUrl, OpensOnlyWebAndMailLinks) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_EQ(Application::OpenURL(GetParam().url), GetParam().opens);
  EXPECT_EQ(opened.size(), GetParam().opens ? 1u : 0u);
}

// "HTTP" shows that the scheme is matched without regard to case. An allowed scheme is not enough
// by itself: a link containing a space is refused too.
INSTANTIATE_TEST_SUITE_P(Cases, OpenUrl,
                         ::testing::Values(UrlCase{"https://example.org/game", true},
                                           UrlCase{"HTTP://example.org", true},
                                           UrlCase{"mailto:team@example.org", true},
                                           UrlCase{"file:///etc/passwd", false}, UrlCase{"--help", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"https://example.org/a b", false}, UrlCase{"", false}));

TEST(LogTest, CaptureSeesLinesWithLevelsEvenBelowTheOutputLevel) {
  // Info lies below this output level, yet the capture must still receive the "car 3 ready" line.
  Log::SetLevel(LogLevel::Error);
  LogCapture capture;
  Log::Info("car {} ready", 3);
  Log::Warning("fuel low");
  // The level is shared by the whole process, so it is put back before the checks.
  Log::SetLevel(LogLevel::Info);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"car 3 ready", "fuel low"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "fuel"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "fuel"));
  // An unknown level name is reported through the return value.
  EXPECT_FALSE(Log::SetLevel("loud"));
  EXPECT_TRUE(Log::SetLevel("debug"));
  Log::SetLevel(LogLevel::Info);
}

TEST(LogTest, LogFileReceivesLines) {
  const auto path = std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / "log_test.log";
  // Removes the file of an earlier run, so the text found below must have been written by this
  // one.
  std::filesystem::remove(path);
  ASSERT_TRUE(Log::OpenFile(path.string()));
  Log::Error("engine stalled");
  // Closing comes before reading, so no line is still waiting in a buffer when the file is opened
  // again.
  Log::CloseFile();
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("engine stalled"), std::string::npos);
}

}  // namespace
}  // namespace platform
