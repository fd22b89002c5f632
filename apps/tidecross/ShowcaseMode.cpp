// tidecross --showcase: the renderer's demonstration scene. In a window it runs until
// closed (or --frames); with --screenshot it renders offscreen, writes the PNG and exits.
#include <string>

#include "AppMode.h"
#include "LaunchConfig.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/storage/Storage.h"
#include "samples/ShowcaseScene.h"

namespace {

int RunShowcase(const AppOptions& options) {
  using namespace platform;
  EngineConfig config = LaunchEngineConfig(options);
  const bool capture = !options.screenshot.empty();
  config.headless = options.headless || capture;
  Engine engine(config);
  if (options.quality >= 0) {
    QualitySettings::SetQualityLevel(options.quality);
    Log::Info("showcase: the {} quality preset", QualitySettings::Names()[options.quality]);
  }
  Layers::LoadTable(Application::ContentPath() + "/layers.json");
  WindowOptions window;
  window.title = config.app.name + " showcase";
  window.width = options.width;
  window.height = options.height;
  window.offscreen = config.headless;
  Renderer& renderer = engine.Service<Renderer>();
  if (!renderer.Open(window)) return 1;
  samples::ShowcaseOptions scene;
  scene.carModel = Application::ContentPath() + "/models/Cars/Coupe.glb";
  scene.characterModel = Application::ContentPath() + "/models/Character.glb";
  samples::ShowcaseScene::Build(scene);
  if (capture) {
    // Three seconds of simulated time, drawn only at the end: the smoke has drifted and the
    // figure is mid-stride when the picture is taken.
    const int frames = options.frames > 0 ? options.frames : 90;
    for (int i = 0; i < frames; ++i) {
      const bool last = i == frames - 1;
      renderer.Drawing(last);
      if (last) ScreenCapture::CaptureScreenshot(options.screenshot);
      engine.Step(1.0f / 30.0f);
    }
    return Storage::Exists(options.screenshot) ? 0 : 1;
  }
  engine.Run(options.frames);
  return 0;
}

}  // namespace

TIDECROSS_APP_MODE("showcase", "render the renderer's demonstration scene", RunShowcase);
