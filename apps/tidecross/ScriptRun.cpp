// tidecross --script FILE: the game driven by a script of steps (docs/scripted-runs.md).
// The whole script is parsed before anything starts, so a bad one touches no file.
#include <chrono>
#include <cstdio>
#include <thread>

#include "AppMode.h"
#include "AppSession.h"
#include "gameplay/autopilot/AutopilotScriptSteps.h"
#include "gameplay/water/SinkingScriptSteps.h"
#include "localization/LocalizationScriptSteps.h"
#include "online/NetScriptSteps.h"
#include "platform/render/Renderer.h"
#include "platform/script/ScriptRunner.h"
#include "services/analytics/AnalyticsScriptSteps.h"

namespace {

using namespace platform::script;

// The app as the runner sees it: each launch a fresh session on a manual clock.
class GameScriptHost final : public ScriptHost {
 public:
  GameScriptHost(AppOptions options, bool screenshots)
      : options_(std::move(options)), screenshots_(screenshots) {}
  ~GameScriptHost() override { Shutdown(); }

  bool StartEngine() override {
    using Output = AppSession::Output;
    // Headless, the renderer opens (offscreen) only for a script that takes screenshots.
    const Output output = !options_.headless ? Output::Window
                          : screenshots_     ? Output::Offscreen
                                             : Output::None;
    clock_ = std::make_shared<platform::ManualClock>();
    session_ = std::make_unique<AppSession>(options_, output, clock_);
    if (session_->Start() != 0) return false;
    if (platform::Renderer* renderer = FindRenderer(); renderer != nullptr && options_.headless)
      renderer->Drawing(false);  // drawn only for the frames a screenshot asks for
    return true;
  }
  bool LoadFirstScene() override { return session_->LoadFirstScene(); }
  void Shutdown() override { session_.reset(); }

  void Frame() override {
    constexpr double kFrame = 1.0 / 60.0;
    const auto start = std::chrono::steady_clock::now();
    session_->Engine().Step(static_cast<float>(kFrame));
    clock_->Advance(kFrame);
    if (platform::Renderer* renderer = FindRenderer(); renderer != nullptr && options_.headless)
      renderer->Drawing(false);
    // A window shows the run at the speed a player would see it; the frames are the same. A run
    // against other processes over a real network keeps that pace headless too (--real-time).
    if (session_->Windowed() || options_.realTime)
      std::this_thread::sleep_until(start + std::chrono::duration<double>(kFrame));
  }
  void Resize(glm::ivec2 pixels) override {
    options_.width = pixels.x;
    options_.height = pixels.y;
    if (session_) session_->Resize(pixels.x, pixels.y);
  }
  bool CaptureNextFrame(const std::filesystem::path& png) override {
    platform::Renderer* renderer = FindRenderer();
    if (renderer == nullptr || !renderer->IsOpen()) return false;
    renderer->Drawing(true);
    renderer->RequestCapture(png.string());
    return true;
  }

 private:
  platform::Renderer* FindRenderer() {
    return session_ ? session_->Engine().FindService<platform::Renderer>() : nullptr;
  }

  AppOptions options_;
  bool screenshots_ = false;
  std::shared_ptr<platform::ManualClock> clock_;
  std::unique_ptr<AppSession> session_;
};

}  // namespace

int RunScriptedGame(const AppOptions& options) {
  // The game's parts add their own steps to the engine's before the script is read.
  StepRegistry& registry = StepRegistry::Shared();
  TeamplateGame::AddLocalizationScriptSteps(registry);
  TeamplateGame::AddAnalyticsScriptSteps(registry);
  TeamplateGame::AddAutopilotScriptSteps(registry);
  TeamplateGame::AddSinkingScriptSteps(registry);
  TeamplateGame::AddNetScriptSteps(registry);
  const auto parsed = LoadScript(options.script, registry, ParseOptions{.scenes = AppSession::SceneNames()});
  if (!parsed.Ok()) {
    std::fprintf(stderr, "%s\n", parsed.Error().c_str());
    return kScriptInvalid;
  }
  GameScriptHost host(options, parsed->Uses("screenshot"));
  const RunResult result = RunScript(
      *parsed, host, RunOptions{.outputFolder = options.screenshotDir, .maxFrames = options.frames});
  std::fprintf(result.status == kScriptPassed ? stdout : stderr, "%s\n", result.message.c_str());
  return result.status;
}
