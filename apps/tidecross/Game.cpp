// The game proper: start-up until the player quits (or --frames runs out).
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "AppMode.h"
#include "AppSession.h"
#include "foundation/GameDataManager.h"
#include "foundation/GameSettingManager.h"
#include "foundation/PlayerManager.h"
#include "platform/base/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "scenes/HomeScene.h"

// The definition is in ScriptRun.cpp and has to keep this exact signature, or the program no
// longer links.
int RunScriptedGame(const AppOptions& options);

namespace {

// Prints, once, how long after the start the home menu first took a tap.
void ReportFirstInteractiveHome(platform::Engine& engine, std::chrono::steady_clock::time_point started) {
  // The flag lives on the heap because the callback outlives this function, and because a value
  // captured by copy is const inside the lambda. Every copy of the callback shares this one flag.
  auto reported = std::make_shared<bool>(false);
  engine.AddSystem(platform::LoopPhase::EndOfFrame, [reported, started] {
    // Once the line is printed, the flag is tested first, so later frames return without asking
    // the home scene again.
    if (*reported || !TeamplateGame::HomeIsInteractive()) return;
    *reported = true;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("First interactive home frame: %.0f ms after start (frame %lld)\n", ms,
                static_cast<long long>(platform::Time::FrameCount()));
  });
}

}  // namespace

int RunGame(const AppOptions& options) {
  // Taken before any other work, so the interactive-home figure includes engine start-up and scene
  // loading.
  const auto started = std::chrono::steady_clock::now();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // keep the start-up lines in step with the log on stderr
  if (!options.script.empty()) return RunScriptedGame(options);

  const bool capture = !options.screenshot.empty();
  using Output = AppSession::Output;
  // Only a headless run picks between offscreen and no drawing; without --headless a window is
  // requested even when a screenshot is wanted. The null clock means real time.
  AppSession session(
      options, options.headless ? (capture ? Output::Offscreen : Output::None) : Output::Window, nullptr);
  int frames = options.frames;
  if (const int status = session.Start(); status != 0) return status;
  if (session.Windowed()) {
    std::printf("Tidecross starting (window)\n");
  } else if (!options.headless && frames < 0) {
    frames = 300;  // without a window nothing would ever ask the game to stop
    std::printf("Tidecross starting (no display: %d frames offscreen)\n", frames);
  } else {
    std::printf("Tidecross starting (headless)\n");
  }
  if (!session.LoadFirstScene()) return 1;
  // The language is applied after the first scene has loaded and before any --scene is opened. If
  // there is no settings manager, the option is passed over.
  if (options.language >= 0)
    if (auto* settings = TeamplateGame::GameSettingManager::Instance()) settings->Language(options.language);
  if (!options.scene.empty()) {
    if (!platform::SceneManager::LoadScene(options.scene)) return 1;
    std::printf("Scene %s loaded\n", options.scene.c_str());
  }

  platform::Engine& engine = session.Engine();
  if (options.report) ReportFirstInteractiveHome(engine, started);
  // Applies only while the count is still negative: a run that fell back to 300 frames above
  // captures its 300th, not its 60th.
  if (capture && frames < 0) frames = 60;
  if (capture) {
    // The last frame is kept back so the capture can be requested just before it is drawn: 60
    // frames become 59 here and one Step below. A count of 0 or 1 leaves only that Step.
    engine.Run(frames > 1 ? frames - 1 : 0);
    engine.Service<platform::Renderer>().RequestCapture(options.screenshot);
    engine.Step(1.0f / 60.0f);
  } else {
    engine.Run(frames);
  }
  const TeamplateGame::GameDataManager* counter = TeamplateGame::GameDataManager::Instance();
  const TeamplateGame::PlayerManager* player = TeamplateGame::PlayerManager::Instance();
  std::printf("Launch %d, player %s\n", counter ? counter->GameLunched() : 0,
              player ? player->Name().c_str() : "?");
  std::printf("Ran %lld frames; exiting\n", static_cast<long long>(platform::Time::FrameCount()));
  return 0;
}
