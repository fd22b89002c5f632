// What driving the game from a script costs: a 10,000-frame `wait` script against the plain
// headless loop of `--headless --frames 10000`, both a whole launch of the game (engine,
// StartScene, 10,000 frames of 1/60 s on a manual clock, shutdown).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/RatioReporter.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/script/ScriptRunner.h"
#include "scenes/StartScene.h"

namespace {

using namespace platform;

// Both benchmarks run and count this many frames, which keeps their times comparable.
constexpr int kFrames = 10000;

// The static lambda runs once, so each launch and the cleanup in main get the same folder. mkdtemp
// fills in the X characters in place, hence the mutable string.
std::string DataFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidecross-bench-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data()));
  }();
  return folder;
}

// One launch as the game binary makes it headless.
std::unique_ptr<Engine> Launch(std::shared_ptr<ManualClock> clock) {
  auto engine = std::make_unique<Engine>(EngineConfig{.clock = std::move(clock), .dataDir = DataFolder()});
  SceneManager::AddToBuild("StartScene", TeamplateGame::BuildStartScene);
  SceneManager::LoadScene("StartScene");
  return engine;
}

// The headless host that RunScript drives. With no window behind it, Resize does nothing and a
// capture request is answered with false.
class BenchHost final : public script::ScriptHost {
 public:
  bool StartEngine() override {
    // Only the clock is made here; the engine waits for LoadFirstScene, because Launch builds the
    // engine and queues its scene together.
    clock_ = std::make_shared<ManualClock>();
    return true;
  }
  bool LoadFirstScene() override {
    engine_ = Launch(clock_);
    return true;
  }
  // Destroying the engine here keeps its shutdown inside the timed iteration, as the baseline does
  // when its local engine goes out of scope.
  void Shutdown() override { engine_.reset(); }
  void Frame() override {
    // The step and the clock advance by the same 1/60 s, so engine time and clock time stay
    // together.
    engine_->Step(1.0f / 60.0f);
    clock_->Advance(1.0 / 60.0);
  }
  void Resize(glm::ivec2) override {}
  bool CaptureNextFrame(const std::filesystem::path&) override { return false; }

 private:
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<Engine> engine_;
};

void BM_HeadlessFrames(benchmark::State& state) {
  for (auto _ : state) {
    auto clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine = Launch(clock);
    engine->Run(kFrames);  // a manual clock: no pacing, as fast as the frames go
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMillisecond);

void BM_WaitScript(benchmark::State& state) {
  const script::StepRegistry registry = script::StepRegistry::WithGenericSteps();
  // Parsed once outside the loop, so only the run is timed. The script says `wait 9999`, and the
  // check below expects the run to report 10,000 frames.
  const auto parsed =
      script::ParseScript("bench.script", "wait " + std::to_string(kFrames - 1) + "\n", registry);
  if (!parsed.Ok()) {
    state.SkipWithError(parsed.Error().c_str());
    return;
  }
  for (auto _ : state) {
    BenchHost host;
    const script::RunResult result = script::RunScript(*parsed, host);
    // A failed run or a different frame count would make the ratio meaningless, so it is reported
    // as an error.
    if (result.status != script::kScriptPassed || result.frames != kFrames)
      state.SkipWithError(result.message.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_WaitScript)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  Log::SetLevel(LogLevel::Warning);
  const int status = bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    reporter.PrintRatio("BM_WaitScript", "BM_HeadlessFrames",
                        "a 10,000-frame wait script vs --headless --frames 10000, one launch each");
  });
  // Comes after all runs, since they share the folder. If a filter ran no benchmark, this call
  // creates the folder and removes it again.
  std::filesystem::remove_all(DataFolder());
  return status;
}
