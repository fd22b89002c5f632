// Start-up to the first home frame that takes a tap, against start-up to an empty scene drawn
// once with the same offscreen window; home frame times while the camera cuts and panels open,
// against the showroom without its UI; and the round trip home -> loading scene -> home. All
// at 1280x720 on the Low preset, in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "common/RatioReporter.h"
#include "foundation/ScenesManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "scenes/HomeScene.h"

namespace {

using namespace platform;
using namespace TeamplateGame;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One start of the game on a data folder of a player past the first launches (straight home,
// no pop-up), with an offscreen 1280x720 window on the Low preset.
struct Launch {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "tidecross-bench-home";
  std::unique_ptr<Engine> engine;
  bool ok = false;

  Launch() {
    Log::SetLevel("warning");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "GameInfoData") << R"({"gameLunched":3})";
    Application::DataDirOverride(folder.string());
    engine = std::make_unique<Engine>(EngineConfig{});
    Layers::LoadTable(Application::ContentPath() + "/layers.json");
    QualitySettings::SetQualityLevel(0);
    WindowOptions window;
    window.offscreen = true;
    window.width = 1280;
    window.height = 720;
    ok = engine->Service<Renderer>().Open(window);
    engine->Service<ui::UiSystem>().ScreenSize({1280.0f, 720.0f});
  }
  ~Launch() {
    engine.reset();
    Application::DataDirOverride("");
    std::filesystem::remove_all(folder);
  }
  void Frame() const { engine->Step(1.0f / 60.0f); }
  // Frames until the home menu takes a tap (false after 600).
  bool UntilInteractive() const {
    for (int i = 0; i < 600; ++i) {
      Frame();
      if (HomeIsInteractive()) return true;
    }
    return false;
  }
};

void BM_StartToEmptyScene(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Launch launch;
    if (!launch.ok) return state.SkipWithError("no offscreen GL context");
    SceneManager::AddToBuild("Empty", [](Scene&) { GameObject::Create("Camera")->AddComponent<Camera>(); });
    SceneManager::LoadScene("Empty");
    launch.Frame();
    state.SetIterationTime(Since(start));
  }
}

void BM_StartToInteractiveHome(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    Launch launch;
    if (!launch.ok) return state.SkipWithError("no offscreen GL context");
    AddGameScenesToBuild();
    SceneManager::LoadScene("StartScene");
    if (!launch.UntilInteractive()) return state.SkipWithError("home never took a tap");
    state.SetIterationTime(Since(start));
  }
}

void BM_HomeToLoadingToHome(benchmark::State& state) {
  Launch launch;
  if (!launch.ok) return state.SkipWithError("no offscreen GL context");
  AddGameScenesToBuild();
  SceneManager::LoadScene("StartScene");
  if (!launch.UntilInteractive()) return state.SkipWithError("home never took a tap");
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    ScenesManager::Instance()->GoToHomeScene();
    for (int i = 0; i < 600 && SceneManager::GetActiveScene()->Name() == "HomeScene"; ++i)
      launch.Frame();  // until the loading scene comes in
    if (!launch.UntilInteractive()) return state.SkipWithError("home never came back");
    state.SetIterationTime(Since(start));
  }
}

// Frame times over `frames` home frames, the panels opened and closed every half second when
// withUi (otherwise the home canvas is off): median, 99th percentile and worst as counters.
void HomeFrames(benchmark::State& state, bool withUi) {
  Launch launch;
  if (!launch.ok) return state.SkipWithError("no offscreen GL context");
  AddGameScenesToBuild();
  SceneManager::LoadScene("StartScene");
  if (!launch.UntilInteractive()) return state.SkipWithError("home never took a tap");
  if (!withUi) Find("HomeCanvas")->SetActive(false);
  const int frames = static_cast<int>(state.range(0));
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < frames; ++i) {
      if (withUi && i % 30 == 0) {
        UiHomeSceneController* stack = UiHomeSceneController::Instance();
        UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
        if (stack->CurrentPanel().empty())
          stack->OpenClosePanel(panels->SettingPanel.Get(), panels->MainHomeScenePanel.Get());
        else
          stack->BackButton();
      }
      const Clock::time_point start = Clock::now();
      launch.Frame();
      times.push_back(Since(start));
    }
    double total = 0.0;
    for (double t : times) total += t;
    state.SetIterationTime(total / frames);
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
  state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1000.0;
  state.counters["worst_ms"] = times.back() * 1000.0;
}

void BM_ShowroomFrame(benchmark::State& state) { HomeFrames(state, false); }
void BM_HomeFrame(benchmark::State& state) { HomeFrames(state, true); }

BENCHMARK(BM_StartToEmptyScene)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_StartToInteractiveHome)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_HomeToLoadingToHome)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
// 120 frames: two seconds with a panel opening or closing every half second.
BENCHMARK(BM_ShowroomFrame)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_HomeFrame)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    const std::string empty = "BM_StartToEmptyScene/iterations:2/manual_time";
    const std::string home = "BM_StartToInteractiveHome/iterations:2/manual_time";
    const std::string trip = "BM_HomeToLoadingToHome/iterations:2/manual_time";
    const std::string showroom = "BM_ShowroomFrame/120/iterations:1/manual_time";
    const std::string menu = "BM_HomeFrame/120/iterations:1/manual_time";
    reporter.PrintRatio(home, empty,
                        "start to the first home frame that takes a tap vs start to an empty scene");
    reporter.PrintRatio(trip, empty, "home -> loading scene -> home vs start to an empty scene");
    reporter.PrintRatio(menu, showroom, "mean home frame with panels opening vs the showroom without UI");
    if (const auto it = reporter.times.find(home); it != reporter.times.end())
      std::printf("start to interactive home: %.0f ms (goal about 1200 ms)\n", it->second * 1000.0);
    std::printf(
        "home frames: median %.1f ms, p99 %.1f ms, worst %.1f ms (goal: none over 50 ms); showroom "
        "alone: median %.1f ms, worst %.1f ms\n",
        reporter.Counter(menu, "median_ms"), reporter.Counter(menu, "p99_ms"),
        reporter.Counter(menu, "worst_ms"), reporter.Counter(showroom, "median_ms"),
        reporter.Counter(showroom, "worst_ms"));
  });
}
