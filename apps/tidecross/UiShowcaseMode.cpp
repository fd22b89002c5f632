// --ui-showcase: every widget, the sixteen languages and a chat list on one screen.
// With --screenshot FILE it renders offscreen at --size (1280x720 by default) and writes
// the last frame as PNG; otherwise it opens a window until closed (or --frames runs out).

#include <cstdio>

#include "AppMode.h"
#include "LaunchConfig.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "samples/UiShowcase.h"

namespace {

int RunUiShowcase(const AppOptions& options) {
  using namespace platform;
  const bool offscreen = options.headless || !options.screenshot.empty();
  EngineConfig config = LaunchEngineConfig(options);
  config.headless = offscreen;
  Engine engine(config);
  Renderer& renderer = engine.Service<Renderer>();
  WindowOptions window;
  window.title = config.app.name + " UI showcase";
  window.width = options.width;
  window.height = options.height;
  window.offscreen = offscreen;
  if (!renderer.Open(window)) {
    std::fprintf(stderr, "ui-showcase: no window or offscreen context could be opened\n");
    return 1;
  }
  Service<ui::UiSystem>();
  samples::UiShowcase::Build();

  if (!options.screenshot.empty()) {
    // Enough frames for the panels' transitions and the glyph atlas to settle.
    const int frames = options.frames > 0 ? options.frames : 30;
    for (int i = 0; i < frames; ++i) {
      if (i == frames - 1) renderer.RequestCapture(options.screenshot);
      engine.Step(1.0f / 60.0f);
    }
    std::printf("ui-showcase: wrote %s\n", options.screenshot.c_str());
    return 0;
  }
  engine.Run(options.frames);
  return 0;
}

TIDECROSS_APP_MODE("ui-showcase", "Show every UI widget, the sixteen languages and a chat list",
                   RunUiShowcase);

}  // namespace
