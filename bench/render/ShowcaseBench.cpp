// Frame cost of the showcase scene offscreen at 1280x720: one car against eight, in the
// same run. Reports frame time (wall), the time RenderFrame takes (submit_ms: with Mesa's
// software rasterizer it includes the drawing), the renderer's own CPU work (culling,
// batching, sorting), draw calls, triangles and state changes per frame, then the
// 8-car / 1-car frame-time ratio per quality level.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "samples/ShowcaseScene.h"

namespace {

using namespace platform;
using samples::ShowcaseOptions;
using samples::ShowcaseScene;

std::map<int, double>& FrameTimes() {
  static std::map<int, double> times;
  return times;
}

void BM_ShowcaseFrame(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  Log::SetLevel("warning");
  QualitySettings::SetQualityLevel(quality);
  Engine engine(EngineConfig{});
  Layers::LoadTable(Application::ContentPath() + "/layers.json");
  Renderer& renderer = engine.Service<Renderer>();
  WindowOptions window;
  window.offscreen = true;
  window.width = 1280;
  window.height = 720;
  if (!renderer.Open(window)) {
    state.SkipWithError("no GL context");
    return;
  }
  ShowcaseOptions options;
  options.carModel = Application::ContentPath() + "/models/Cars/Coupe.glb";
  options.characterModel = Application::ContentPath() + "/models/Character.glb";
  options.cars = cars;
  ShowcaseScene::Build(options);
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 30.0f);  // uploads and warm-up
  double submitMs = 0.0, prepareMs = 0.0, frameSeconds = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.Step(1.0f / 30.0f);
    glFinish();  // the software rasterizer's work belongs to the frame
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    submitMs += renderer.LastFrameStats().submitMilliseconds;
    prepareMs += renderer.LastFrameStats().prepareMilliseconds;
    ++frames;
  }
  const RenderStats& stats = renderer.LastFrameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.counters["state_changes"] = stats.stateChanges;
  state.counters["submit_ms"] = frames ? submitMs / static_cast<double>(frames) : 0.0;
  state.counters["cpu_prepare_ms"] = frames ? prepareMs / static_cast<double>(frames) : 0.0;
  FrameTimes()[cars * 10 + quality] = frames ? frameSeconds / static_cast<double>(frames) : 0.0;
}

}  // namespace

// Args: cars, quality level.
BENCHMARK(BM_ShowcaseFrame)
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({1, 2})
    ->Args({8, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int quality : {1, 2}) {
    const auto one = FrameTimes().find(10 + quality), eight = FrameTimes().find(80 + quality);
    if (one != FrameTimes().end() && eight != FrameTimes().end() && one->second > 0.0)
      std::printf("quality %d: frame time 8 cars / 1 car = %.2f (%.1f ms / %.1f ms; goal <= 1.3)\n", quality,
                  eight->second / one->second, eight->second * 1000.0, one->second * 1000.0);
  }
  return 0;
}
