// Frame cost of the showcase scene offscreen at 1280x720 on whatever GL the machine has (Mesa's
// software rasterizer on CI and GPU-less machines), measured in one run:
//  - each quality preset (Low, Mid, High) against a baseline: the same scene drawn once,
//    unlit, without shadows, fog, sky or particles, at the Low preset;
//  - eight cars against one at the Mid and High presets;
//  - each preset shown in a real window against the same frame offscreen, and the window's frames
//    run by Engine::Run paced to 60 a second against plain Steps in the same window: presenting
//    (blit, swap at the preset's swap interval) and the loop's pacing must add nothing to the
//    frame. These need a display; scripts/run-bench gives them Xvfb's when there is none.
// Reports frame time (wall, including glFinish), the time RenderFrame takes (submit_ms), the
// renderer's own CPU work (culling, batching, sorting), draw calls, triangles and state changes.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "common/RatioReporter.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "samples/ShowcaseScene.h"

namespace {

using namespace platform;

constexpr int kBaseline = -1;  // the quality argument that asks for the plain scene

std::shared_ptr<Material> UnlitCopy(const Material* lit) {
  auto unlit = std::make_shared<Material>("Unlit", ShaderKind::Unlit);
  if (lit == nullptr) return unlit;
  unlit->color(glm::vec4(glm::vec3(lit->color()), 1.0f));
  unlit->SetTexture(Material::MainTexId(), lit->GetTexture(Material::MainTexId()));
  return unlit;
}

// The scene reduced to one unlit draw of everything: no shadows, fog, sky or particles.
void MakePlain(Renderer& renderer, const samples::ShowcaseScene& scene) {
  renderer.environment.fogDensity = 0.0f;
  scene.camera->clearFlags = CameraClear::SolidColor;
  scene.camera->backgroundColor = glm::vec4(renderer.environment.skyHorizon, 1.0f);
  for (MeshRenderer* mesh : FindObjectsOfType<MeshRenderer>(true)) {
    std::vector<std::shared_ptr<Material>> plain;
    for (const auto& material : mesh->SharedMaterials()) plain.push_back(UnlitCopy(material.get()));
    if (plain.empty()) plain.push_back(UnlitCopy(nullptr));
    mesh->SharedMaterials({plain.begin(), plain.end()});
    mesh->CastShadows(false);
  }
  for (LineRenderer* line : FindObjectsOfType<LineRenderer>(true))
    line->material = UnlitCopy(line->material.get());
  for (ParticleSystem* particles : FindObjectsOfType<ParticleSystem>(true)) DestroyImmediate(particles);
}

// The showcase with `cars` cars at a quality level (kBaseline: the plain scene), in an offscreen
// target or a real window, warmed up; null (the benchmark skipped) when that cannot be had.
Renderer* OpenShowcase(benchmark::State& state, Engine& engine, int cars, int quality, bool offscreen) {
  QualitySettings::SetQualityLevel(quality == kBaseline ? 0 : quality);
  Layers::LoadTable(Application::ContentPath() + "/layers.json");
  Renderer& renderer = engine.Service<Renderer>();
  WindowOptions window;
  window.offscreen = offscreen;
  window.width = 1280;
  window.height = 720;
  if (!renderer.Open(window)) {
    state.SkipWithError("no GL context");
    return nullptr;
  }
  if (!offscreen && renderer.GetWindow()->Offscreen()) {
    state.SkipWithError("no display (scripts/run-bench runs this under xvfb-run when it is installed)");
    return nullptr;
  }
  samples::ShowcaseOptions options;
  options.carModel = Application::ContentPath() + "/models/Cars/Coupe.glb";
  options.characterModel = Application::ContentPath() + "/models/Character.glb";
  options.cars = cars;
  const samples::ShowcaseScene scene = samples::ShowcaseScene::Build(options);
  if (quality == kBaseline) MakePlain(renderer, scene);
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 30.0f);  // uploads and warm-up
  glFinish();
  return &renderer;
}

// Times each iteration's `frame` (the software rasterizer's work included) and reports the
// renderer's counters.
template <class Frame>
void TimeFrames(benchmark::State& state, Renderer& renderer, Frame&& frame) {
  double submitMs = 0.0, prepareMs = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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
}

void BM_ShowcaseFrame(benchmark::State& state) {
  Log::SetLevel("warning");
  Engine engine(EngineConfig{});
  Renderer* renderer =
      OpenShowcase(state, engine, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  if (renderer != nullptr) TimeFrames(state, *renderer, [&] { engine.Step(1.0f / 30.0f); });
}

// The same frame shown in a window: the blit to the window and the swap (at the preset's swap
// interval) come on top of the offscreen frame.
void BM_WindowFrame(benchmark::State& state) {
  Log::SetLevel("warning");
  Engine engine(EngineConfig{});
  Renderer* renderer = OpenShowcase(state, engine, 1, static_cast<int>(state.range(0)), false);
  if (renderer != nullptr) TimeFrames(state, *renderer, [&] { engine.Step(1.0f / 30.0f); });
}

// The window's frames as the game runs them: Engine::Run on the real clock, paced to 60 frames a
// second, so any sleep or wait of the loop's own shows. Each iteration first times one plain Step
// in the same window (step_ms), so the two are compared under the same load of the machine.
void BM_WindowRunLoop(benchmark::State& state) {
  Log::SetLevel("warning");
  EngineConfig config;
  config.targetFrameRate = 60;
  Engine engine(config);
  if (OpenShowcase(state, engine, 1, static_cast<int>(state.range(0)), false) == nullptr) return;
  using Clock = std::chrono::steady_clock;
  double stepSeconds = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine.Step(1.0f / 60.0f);
    glFinish();
    const auto stepped = Clock::now();
    engine.Run(1);
    glFinish();
    stepSeconds += std::chrono::duration<double>(stepped - start).count();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - stepped).count());
    ++frames;
  }
  state.counters["step_ms"] = frames ? stepSeconds * 1000.0 / static_cast<double>(frames) : 0.0;
}

}  // namespace

// Args: cars, quality level (-1: the plain baseline).
BENCHMARK(BM_ShowcaseFrame)
    ->Args({1, kBaseline})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({8, 1})
    ->Args({8, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseManualTime();
// Arg: quality level.
BENCHMARK(BM_WindowFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(8)->UseManualTime();
BENCHMARK(BM_WindowRunLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(8)->UseManualTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto name = [](int cars, int quality) {
    return "BM_ShowcaseFrame/" + std::to_string(cars) + "/" + std::to_string(quality) +
           "/iterations:8/manual_time";
  };
  const std::string baseline = name(1, kBaseline), low = name(1, 0);
  for (int quality = 0; quality < 3; ++quality) {
    const auto time = reporter.times.find(name(1, quality));
    if (time != reporter.times.end())
      std::printf("%-4s preset: %7.1f ms a frame\n", QualitySettings::Names()[quality].c_str(),
                  time->second * 1000.0);
  }
  reporter.PrintRatio(low, baseline, "Low against the plain scene; goal <= 2");
  reporter.PrintRatio(name(1, 1), low, "Mid against Low; goal <= 2");
  reporter.PrintRatio(name(1, 2), low, "High against Low; goal <= 4");
  for (int quality : {1, 2})
    reporter.PrintRatio(name(8, quality), name(1, quality), "eight cars against one; goal <= 1.3");
  auto windowed = [](const char* benchmark, int quality) {
    return std::string(benchmark) + "/" + std::to_string(quality) + "/iterations:8/manual_time";
  };
  for (int quality = 0; quality < 3; ++quality) {
    const std::string& preset = QualitySettings::Names()[quality];
    reporter.PrintRatio(windowed("BM_WindowFrame", quality), name(1, quality),
                        (preset + " in a window against offscreen; goal about 1").c_str());
    const std::string loop = windowed("BM_WindowRunLoop", quality);
    const auto paced = reporter.times.find(loop);
    const double stepMs = reporter.Counter(loop, "step_ms");
    if (paced != reporter.times.end() && stepMs > 0.0)
      std::printf(
          "ratio %s / its step_ms %6.2f  (%s: the paced loop against a plain Step in the same window; goal "
          "about 1)\n",
          loop.c_str(), paced->second * 1000.0 / stepMs, preset.c_str());
  }
  benchmark::Shutdown();
  return 0;
}
