// Layers, Random, Application and Log: the small static services of the core.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"

namespace platform {
namespace {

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
  EXPECT_EQ(Layers::NameToLayer("WaterPlane"), -1);
  ASSERT_TRUE(Layers::Register("WaterPlane", 4));
  EXPECT_EQ(Layers::NameToLayer("WaterPlane"), 4);
  EXPECT_EQ(Layers::LayerToName(4), "WaterPlane");
  EXPECT_EQ(Layers::LayerToName(40), "");
  EXPECT_FALSE(Layers::Register("Bad", 32));
}

TEST_F(LayersTest, MaskHasTheBitsOfKnownNamesOnly) {
  Layers::Register("WaterPlane", 4);
  Layers::Register("ColliderCar", 9);
  LogCapture capture;
  EXPECT_EQ(LayerMask::GetMask({"WaterPlane", "ColliderCar", "Nope"}), (1u << 4) | (1u << 9));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown layer \"Nope\""));
}

struct TableCase {
  const char* name;
  const char* text;
  bool loads;
};

class LayerTable : public LayersTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(LayerTable, LoadsWholeTablesAndRejectsBadOnesUntouched) {
  LogCapture capture;
  const auto path = TempFile(std::string("layers_") + GetParam().name + ".json", GetParam().text);
  EXPECT_EQ(Layers::LoadTable(path.string()), GetParam().loads);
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
  for (int i = 0; i < 200; ++i) first.push_back(Random::Range(3, 7));
  Random::Seed(42);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(3, 7), first[static_cast<size_t>(i)]);
  EXPECT_EQ(*std::min_element(first.begin(), first.end()), 3);
  EXPECT_EQ(*std::max_element(first.begin(), first.end()), 6) << "the upper bound is exclusive";
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    const float f = Random::Range(-1.5f, 2.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 2.5f);
  }
}

class ApplicationTest : public ::testing::Test {
 protected:
  ApplicationTest() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) savedXdg_ = xdg;
  }
  ~ApplicationTest() override {
    Application::DataDirOverride("");
    Application::SetUrlOpener({});
    unsetenv("TIDECROSS_DATA_DIR");
    if (savedXdg_.empty()) {
      unsetenv("XDG_DATA_HOME");
    } else {
      setenv("XDG_DATA_HOME", savedXdg_.c_str(), 1);
    }
  }
  std::string savedXdg_;
};

TEST_F(ApplicationTest, DataPathPrefersTheOverrideThenTheEnvironment) {
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(Application::PersistentDataPath(), "/xdg/tidecross");
  setenv("TIDECROSS_DATA_DIR", "/env/data", 1);
  EXPECT_EQ(Application::PersistentDataPath(), "/env/data");
  Application::DataDirOverride("/cli/data");
  EXPECT_EQ(Application::PersistentDataPath(), "/cli/data");
}

TEST_F(ApplicationTest, EngineDataDirBecomesThePersistentPath) {
  EngineConfig config;
  config.dataDir = "/engine/data";
  Engine engine(config);
  EXPECT_EQ(Application::PersistentDataPath(), "/engine/data");
}

TEST_F(ApplicationTest, QuitStopsTheRunLoop) {
  EngineConfig config;
  config.clock = std::make_shared<ManualClock>();
  Engine engine(config);
  int frames = 0;
  engine.AddSystem(LoopPhase::Update, [&] {
    if (++frames == 3) Application::Quit();
  });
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

INSTANTIATE_TEST_SUITE_P(Cases, OpenUrl,
                         ::testing::Values(UrlCase{"https://example.org/game", true},
                                           UrlCase{"HTTP://example.org", true},
                                           UrlCase{"mailto:team@example.org", true},
                                           UrlCase{"file:///etc/passwd", false}, UrlCase{"--help", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"https://example.org/a b", false}, UrlCase{"", false}));

TEST(LogTest, CaptureSeesLinesWithLevelsEvenBelowTheOutputLevel) {
  Log::SetLevel(LogLevel::Error);
  LogCapture capture;
  Log::Info("car {} ready", 3);
  Log::Warning("fuel low");
  Log::SetLevel(LogLevel::Info);
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"car 3 ready", "fuel low"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "fuel"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "fuel"));
  EXPECT_FALSE(Log::SetLevel("loud"));
  EXPECT_TRUE(Log::SetLevel("debug"));
  Log::SetLevel(LogLevel::Info);
}

TEST(LogTest, LogFileReceivesLines) {
  const auto path = std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / "log_test.log";
  std::filesystem::remove(path);
  ASSERT_TRUE(Log::OpenFile(path.string()));
  Log::Error("engine stalled");
  Log::CloseFile();
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("engine stalled"), std::string::npos);
}

}  // namespace
}  // namespace platform
