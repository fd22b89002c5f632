/*
 * Takes a script through one run: start the engine, run the setup steps, load the first scene, run
 * the rest, shut down. A step gets the runner itself as its StepContext, so its calls for frames,
 * a relaunch or a new seed land back here. The frame count and the seed belong to the run and
 * outlast a relaunch. A failing step ends the run, and its reason becomes the result's message.
 */
#include "platform/script/ScriptRunner.h"

#include "platform/core/Application.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"

namespace platform::script {
namespace {

// Thrown by Frame() when the run's frame cap is reached; unwinds the step that asked.
struct FrameCapReached {};

class Runner final : public StepContext {
 public:
  Runner(const Script& script, ScriptHost& host, const RunOptions& options)
      : script_(script), host_(host), options_(options) {}

  RunResult Run() {
    if (!host_.StartEngine()) return {kStartFailed, "script: the app did not start", 0};
    Random::Seed(seed_);
    size_t next = 0;
    // With 2 setup steps out of 5, this call runs steps 0 and 1 and leaves `next` at 2, where the
    // second call picks up.
    RunResult result = RunSteps(0, script_.SetupCount(), next);
    if (result.status == kScriptPassed && !host_.LoadFirstScene()) {
      host_.Shutdown();
      return {kStartFailed, "script: the first scene did not load", frames_};
    }
    if (result.status == kScriptPassed) result = RunSteps(next, script_.steps.size(), next);
    // The cap is tested before this extra frame because no handler for FrameCapReached surrounds
    // it here.
    if (result.status == kScriptPassed) {
      // One more frame lets the last action's consequences settle, unless the app quit.
      if (!Application::IsQuitting() && !Capped()) Frame();
      result.message = "script: " + std::to_string(script_.steps.size()) + " steps passed";
    }
    host_.Shutdown();
    // Set last: a passing RunSteps returns 0 frames, and the settling frame came later still.
    result.frames = frames_;
    return result;
  }

  void Frame() override {
    // Tested before the frame runs: with a cap of 3, the fourth call throws and the count stays 3.
    if (Capped()) throw FrameCapReached{};
    host_.Frame();
    ++frames_;
  }

  StepResult Relaunch() override {
    // Read before the shutdown and set again after the start, so script time continues from here.
    // The frame count is not reset, so the cap spans all launches.
    const LocalClock::TimePoint now = LocalClock::Now();
    host_.Shutdown();
    if (!host_.StartEngine()) return StepResult::Fail("the app did not start again");
    Random::Seed(seed_);
    LocalClock::Set(now);
    if (!host_.LoadFirstScene()) return StepResult::Fail("the first scene did not load again");
    return StepResult::Pass();
  }

  ScriptHost& Host() override { return host_; }
  const std::filesystem::path& OutputFolder() const override { return options_.outputFolder; }
  const LogCapture& RunLog() const override { return log_; }
  void Seed(uint32_t seed) override {
    seed_ = seed;
    Random::Seed(seed);
  }

 private:
  bool Capped() const { return options_.maxFrames >= 0 && frames_ >= options_.maxFrames; }

  RunResult Failure(const ScriptStep& step, const std::string& reason) const {
    return {kScriptFailed, script_.file + ":" + std::to_string(step.line) + ": " + step.name + ": " + reason,
            frames_};
  }

  // Steps [from, to); `next` ends as the first one not run.
  RunResult RunSteps(size_t from, size_t to, size_t& next) {
    for (next = from; next < to; ++next) {
      const ScriptStep& step = script_.steps[next];
      // Asked before each step, so a quit during the last step is not a failure.
      if (Application::IsQuitting()) return Failure(step, "the app quit before this step");
      try {
        const StepResult outcome = step.run(*this);
        if (!outcome.passed) return Failure(step, outcome.reason);
      } catch (const FrameCapReached&) {
        return Failure(step, "stopped by the frame cap (" + std::to_string(options_.maxFrames) + " frames)");
      }
    }
    return {};
  }

  const Script& script_;
  ScriptHost& host_;
  const RunOptions& options_;
  LogCapture log_;
  uint32_t seed_ = 1;
  int64_t frames_ = 0;
};

}  // namespace

RunResult RunScript(const Script& script, ScriptHost& host, const RunOptions& options) {
  return Runner(script, host, options).Run();
}

}  // namespace platform::script
