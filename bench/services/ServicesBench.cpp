// Costs of the services on a frame, measured in one run on whatever GL the machine has:
//  - the screenshot share's work at the end of a 1920x1080 frame (read back, PNG encode,
//    atomic write) against reading the frame back alone;
//  - a home frame at 1280x720 with the house-ad banner shown against the same frame without it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "common/RatioReporter.h"
#include "platform/ads/AdNetwork.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "services/ads/AdsManager.h"
#include "services/ads/HouseAds.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;

// An engine with an offscreen renderer of the given size, its UI laid out for it.
struct Offscreen {
  Offscreen(int width, int height) : engine(EngineConfig{}) {
    Log::SetLevel("warning");
    Layers::LoadTable(Application::ContentPath() + "/layers.json");
    WindowOptions window;
    window.offscreen = true;
    window.width = width;
    window.height = height;
    opened = engine.Service<Renderer>().Open(window);
    engine.Service<ui::UiSystem>().ScreenSize({static_cast<float>(width), static_cast<float>(height)});
  }
  Engine engine;
  bool opened = false;
};

void BM_ReadFrame(benchmark::State& state) {
  Offscreen offscreen(1920, 1080);
  if (!offscreen.opened) {
    state.SkipWithError("no GL context");
    return;
  }
  TeamplateGame::AddGameScenesToBuild();
  SceneManager::LoadScene("AdTest");
  offscreen.engine.Step(kFrame);
  Renderer& renderer = offscreen.engine.Service<Renderer>();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "tidecross-bench-share.png";
  const bool write = state.range(0) == 1;
  for (auto _ : state) {
    FrameImage frame = renderer.ReadFrame();
    if (write) benchmark::DoNotOptimize(ScreenCapture::WritePNG(frame, file.string()));
    benchmark::DoNotOptimize(frame.rgb.data());
  }
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}
BENCHMARK(BM_ReadFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HomeFrame(benchmark::State& state) {
  Offscreen offscreen(1280, 720);
  if (!offscreen.opened) {
    state.SkipWithError("no GL context");
    return;
  }
  offscreen.engine.Provide<ads::AdNetwork>(TeamplateGame::MakeHouseAdNetwork(Application::ContentPath()));
  TeamplateGame::AddGameScenesToBuild();
  SceneManager::LoadScene("StartScene");
  offscreen.engine.Step(kFrame);
  SceneManager::LoadScene("HomeScene");
  for (int i = 0; i < 10; ++i) offscreen.engine.Step(kFrame);  // loads, uploads, the first panel
  if (state.range(0) == 1) {
    if (auto* ads = TeamplateGame::AdsManager::Instance()) ads->ShowBaner();
  }
  for (int i = 0; i < 5; ++i) offscreen.engine.Step(kFrame);
  glFinish();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    offscreen.engine.Step(kFrame);
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const auto* ads = TeamplateGame::AdsManager::Instance();
  state.counters["banner"] =
      ads != nullptr && ads->BannerViewAd() != nullptr && ads->BannerViewAd()->IsShowing();
}
BENCHMARK(BM_HomeFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    reporter.PrintRatio("BM_ReadFrame/1", "BM_ReadFrame/0",
                        "1920x1080 read back, PNG encode and atomic write vs read back alone");
    reporter.PrintRatio("BM_HomeFrame/1/manual_time", "BM_HomeFrame/0/manual_time",
                        "home frame 1280x720 with the banner vs without");
  });
}
