// The game proper: start-up until the player quits (or --frames runs out).
#include <cstdio>
#include <filesystem>
#include <string>

#include "AppMode.h"
#include "LaunchConfig.h"
#include "foundation/GameDataManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/TypeName.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkSettings.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Storage.h"
#include "scenes/StartScene.h"

namespace {

using namespace TeamplateGame;

// Every scene of the game, in build order.
void RegisterScenes() { platform::SceneManager::AddToBuild("StartScene", BuildStartScene); }

// The room server online play will use: --server, else the "NetworkSettings" file in the
// data folder, else a server started on loopback when the player first goes online.
bool ResolveRoomServer(const AppOptions& options, platform::net::NetworkSettings& settings) {
  settings.appId = platform::Application::Info().appId;
  std::string error;
  const std::string file =
      (std::filesystem::path(platform::Application::PersistentDataPath()) / "NetworkSettings").string();
  if (const auto text = platform::Storage::ReadFile(file); text && options.server.empty()) {
    if (!platform::net::ParseNetworkSettings(*text, settings, error)) {
      std::fprintf(stderr, "tidecross: %s: %s\n", file.c_str(), error.c_str());
      return false;
    }
  }
  if (!options.server.empty()) settings.server = options.server;
  if (settings.server.empty()) return true;
  std::string host;
  std::uint16_t port = 0;
  if (!platform::net::ParseHostPort(settings.server, host, port, error)) {
    std::fprintf(stderr, "tidecross: room server '%s': %s\n", settings.server.c_str(), error.c_str());
    return false;
  }
  return true;
}

// One line per object of the keep-alive scene with its components in creation order.
void PrintPersistentObjects() {
  for (platform::GameObject* object : platform::SceneManager::KeepAliveScene().RootObjects()) {
    std::string components;
    for (const auto& component : object->Components())
      components += (components.empty() ? "" : ", ") + ShortTypeName(typeid(*component));
    std::printf("  %s: %s\n", object->Name().c_str(), components.c_str());
  }
}

}  // namespace

int RunGame(const AppOptions& options) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // keep the start-up lines in step with the log on stderr
  platform::EngineConfig config = LaunchEngineConfig(options);
  platform::Engine engine(config);

  int frames = options.frames;
  bool windowed = false;
  const bool capture = !options.screenshot.empty();
  if (!options.headless || capture) {
    platform::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.offscreen = options.headless;  // a headless screenshot renders offscreen
    platform::Renderer& renderer = engine.Service<platform::Renderer>();
    if (!renderer.Open(window) && capture) {
      std::fprintf(stderr, "tidecross: no window or offscreen context for --screenshot\n");
      return 1;
    }
    windowed = !options.headless && renderer.GetWindow() && !renderer.GetWindow()->Offscreen();
  }
  if (windowed) {
    std::printf("Tidecross starting (window)\n");
  } else if (!options.headless && frames < 0) {
    frames = 300;  // without a window nothing would ever ask the game to stop
    std::printf("Tidecross starting (no display: %d frames offscreen)\n", frames);
  } else {
    std::printf("Tidecross starting (headless)\n");
  }
  std::printf("Data folder: %s\n", platform::Application::PersistentDataPath().c_str());
  const std::string layers =
      (std::filesystem::path(platform::Application::ContentPath()) / "layers.json").string();
  if (!platform::Layers::LoadTable(layers)) {
    std::fprintf(stderr, "tidecross: cannot load the layer table %s (see the log above)\n", layers.c_str());
    return 1;
  }
  std::printf("Layers from %s\n", layers.c_str());
  platform::net::NetworkSettings network;
  if (!ResolveRoomServer(options, network)) return 2;
  std::printf("Room server: %s\n", network.server.empty() ? "on this machine (started when going online)"
                                                          : network.server.c_str());

  RegisterScenes();
  if (!platform::SceneManager::LoadScene("StartScene")) return 1;
  std::printf("Scene StartScene loaded; persistent objects:\n");
  PrintPersistentObjects();

  if (capture && frames < 0) frames = 60;
  if (capture) {
    engine.Run(frames > 1 ? frames - 1 : 0);
    engine.Service<platform::Renderer>().RequestCapture(options.screenshot);
    engine.Step(1.0f / 60.0f);
  } else {
    engine.Run(frames);
  }
  const GameDataManager* counter = GameDataManager::Instance();
  const PlayerManager* player = PlayerManager::Instance();
  std::printf("Launch %d, player %s\n", counter ? counter->GameLunched() : 0,
              player ? player->Name().c_str() : "?");
  std::printf("Ran %lld frames; exiting\n", static_cast<long long>(platform::Time::FrameCount()));
  return 0;
}
