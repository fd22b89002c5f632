/*
 * Brings the engine up for a run of the game and opens its first scene. The constructor builds the
 * engine from the launch options; Start then opens the output, loads the layer table, hands the
 * engine its desktop services and settles which room server to use; LoadFirstScene comes after
 * that. The helpers share the engine and the persistent data folder, where settings, claims,
 * achievements and analytics are kept. Missing rewards or achievements are logged and tolerated,
 * while a bad layer table or room server setting stops Start with a non-zero code.
 */
#include "AppSession.h"

#include <SDL2/SDL_video.h>

#include <cstdio>
#include <filesystem>

#include "LaunchConfig.h"
#include "Product.h"
#include "foundation/TypeName.h"
#include "platform/achievements/DesktopAchievements.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/links/DesktopLinks.h"
#include "platform/net/NetworkSettings.h"
#include "platform/netview/NetworkService.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/render/Renderer.h"
#include "platform/rewards/DesktopDailyRewards.h"
#include "platform/share/DesktopShare.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "services/ads/HouseAds.h"
#include "services/analytics/HttpAnalyticsService.h"
#include "services/analytics/StoreEngineAnalytics.h"

namespace {

using namespace TeamplateGame;

// The room server online play will use: --server, else the "NetworkSettings" file in the
// data folder, else a server started on loopback when the player first goes online.
bool ResolveRoomServer(const AppOptions& options, platform::net::NetworkSettings& settings) {
  // Set before the file is parsed, because these settings are passed to the parser along with the
  // text.
  settings.appId = platform::Application::Info().appId;
  const std::string file =
      (std::filesystem::path(platform::Application::PersistentDataPath()) / "NetworkSettings").string();
  // A file that cannot be read is no error, and with --server given its content is not parsed, so
  // a damaged file cannot block a run that names its server.
  if (const auto text = platform::Storage::ReadFile(file); text && options.server.empty()) {
    platform::Result<platform::net::NetworkSettings> parsed =
        platform::net::ParseNetworkSettings(*text, settings);
    if (!parsed) {
      std::fprintf(stderr, "tidecross: %s: %s\n", file.c_str(), parsed.Error().c_str());
      return false;
    }
    settings = std::move(*parsed);
  }
  // The option replaces the server alone; the file's other settings are not in play here, since it
  // was skipped for the same reason.
  if (!options.server.empty()) settings.server = options.server;
  // Empty is a valid outcome: it stands for the server on this machine, and there is no list to
  // check.
  if (settings.server.empty()) return true;
  // Parsed only to catch a bad list at start-up; the result is dropped and settings.server keeps
  // its text form.
  if (const auto servers = platform::net::ParseServerList(settings.server); !servers) {
    std::fprintf(stderr, "tidecross: room server '%s': %s\n", settings.server.c_str(),
                 servers.Error().c_str());
    return false;
  }
  return true;
}

// A headless run names the folder instead of opening a file manager nobody sees.
bool LogFolderOnly(const std::filesystem::path& folder) {
  platform::Log::Info("Share (headless, folder not shown): {}", folder.string());
  // False tells the caller that no folder was shown.
  return false;
}

// The seven-day prize cycle of content/rewards.json, claims kept in "DailyRewardData"; a
// missing or damaged cycle leaves the game without daily rewards (logged).
void ProvideDailyRewards(platform::Engine& engine) {
  const std::filesystem::path file =
      std::filesystem::path(platform::Application::ContentPath()) / "rewards.json";
  const auto text = platform::Storage::ReadFile(file);
  // A read failure is wrapped in the same result type as a parse failure, so one test below
  // handles both and logs the reason.
  auto cycle = text ? platform::rewards::DesktopDailyRewards::ParseCycle(*text)
                    : platform::Result<std::vector<platform::rewards::Prize>>(platform::Fail(text.Error()));
  if (!cycle) {
    platform::Log::Error("{}: {}; no daily rewards", file.string(), cycle.Error());
    return;
  }
  // The service is provided only with a parsed cycle, so code that uses it must cope with its
  // absence.
  engine.Provide<platform::rewards::DailyRewards>(std::make_unique<platform::rewards::DesktopDailyRewards>(
      std::move(*cycle),
      std::filesystem::path(platform::Application::PersistentDataPath()) / "DailyRewardData"));
}

// The achievements of content/achievements.json, their state kept in "AchievementData"; a
// missing or damaged list leaves the game without achievements (logged).
void ProvideAchievements(platform::Engine& engine) {
  auto achievements = platform::achievements::DesktopAchievements::FromFiles(
      std::filesystem::path(platform::Application::ContentPath()) / "achievements.json",
      std::filesystem::path(platform::Application::PersistentDataPath()) / "AchievementData");
  // Returning the void log call ends the function early; the service is then left out of the
  // engine.
  if (!achievements) return platform::Log::Error("{}; no achievements", achievements.Error());
  engine.Provide<platform::achievements::Achievements>(std::move(*achievements));
}

// Links and sharing on this desktop: apps found through the XDG data folders, pictures saved
// into TIDECROSS_PICTURES_DIR, else the XDG pictures folder's Tidecross subfolder.
void ProvideDesktopFacilities(platform::Engine& engine) {
  // An unset variable becomes an empty string, so the path helpers below receive a value in either
  // case.
  const auto env = [](const char* name) { return ProcessEnvironment(name).value_or(""); };
  const std::filesystem::path home = env("HOME");
  const std::filesystem::path config = ProcessEnvironment("XDG_CONFIG_HOME")
                                           ? std::filesystem::path(env("XDG_CONFIG_HOME"))
                                           : home / ".config";
  engine.Provide<platform::Links>(std::make_unique<platform::DesktopLinks>(platform::DesktopLinksSettings{
      .ownAppId = product::kDesktopId,
      .dataFolders = platform::DesktopLinks::DataFolders(env("XDG_DATA_HOME"), env("XDG_DATA_DIRS"), home),
      .spawner = {}}));
  engine.Provide<platform::Share>(std::make_unique<platform::DesktopShare>(platform::DesktopShareSettings{
      .picturesFolder =
          platform::DesktopShare::PicturesFolder(env("TIDECROSS_PICTURES_DIR"), config, home, product::kName),
      .showFolder = engine.Headless() ? platform::FolderOpener(LogFolderOnly) : platform::FolderOpener{},
      // Headless runs copy on the main thread, so a scripted run reports on a fixed frame.
      .runInBackground = engine.Headless() ? [](std::function<void()> work) { work(); }
                                           : std::function<void(std::function<void()>)>{}}));
  engine.Provide<platform::ads::AdNetwork>(MakeHouseAdNetwork(platform::Application::ContentPath()));
  ProvideDailyRewards(engine);
  // The notifier gets no bus address of its own and a timeout of 5000 ms.
  engine.Provide<platform::notify::Notifier>(
      std::make_unique<platform::notify::DesktopNotifier>(platform::notify::DesktopNotifierSettings{
          .appName = product::kName, .busAddress = {}, .timeoutMs = 5000}));
  ProvideAchievements(engine);
}

// One line per object of the keep-alive scene with its components in creation order.
void PrintPersistentObjects() {
  for (platform::GameObject* object : platform::SceneManager::KeepAliveScene().RootObjects()) {
    std::string components;
    // The separator goes before each name but the first. typeid on the dereferenced component
    // gives its actual class, not the base the list is declared with.
    for (const auto& component : object->Components())
      components += (components.empty() ? "" : ", ") + ShortTypeName(typeid(*component));
    std::printf("  %s: %s\n", object->Name().c_str(), components.c_str());
  }
}

}  // namespace

// The engine is built here, but no window is opened and no content is read until Start, which can
// report failure through its return value.
AppSession::AppSession(const AppOptions& options, Output output, std::shared_ptr<platform::Clock> clock)
    : options_(options), output_(output) {
  platform::EngineConfig config = LaunchEngineConfig(options);
  // Replaces whatever clock the launch configuration holds, so the caller decides how time runs
  // for this session.
  config.clock = std::move(clock);
  engine_ = std::make_unique<platform::Engine>(config);
}

// Static data from the scene table, in the table's order; the first name is the scene
// LoadFirstScene opens.
std::vector<std::string> AppSession::SceneNames() {
  std::vector<std::string> names;
  for (const GameScene& scene : GameScenes()) names.push_back(scene.name);
  return names;
}

// Returns 0 when the session is ready, 1 when the offscreen output or the layer table fails, and 2
// when the room server setting is unusable. Services provided before a failure stay with the
// engine.
int AppSession::Start() {
  if (output_ != Output::None) {
    platform::WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    window.offscreen = output_ == Output::Offscreen;
    platform::Renderer& renderer = engine_->Service<platform::Renderer>();
    // Only an offscreen run fails without a context, since it exists to take pictures. When a
    // visible window cannot be opened, the start goes on as a run without one.
    if (!renderer.Open(window) && output_ == Output::Offscreen) {
      std::fprintf(stderr, "tidecross: no window or offscreen context for screenshots\n");
      return 1;
    }
    // False for an offscreen window as well as for none, so both take their size from the options
    // in the next step.
    windowed_ = renderer.GetWindow() && !renderer.GetWindow()->Offscreen();
  }
  // Without a window nothing reports a screen size: the UI and input follow --size.
  if (!windowed_) Resize(options_.width, options_.height);
  // The order is that of --safe-area: left, top, right, bottom. For example 0,40,0,20 keeps 40
  // pixels free at the top and 20 at the bottom.
  const auto& [left, top, right, bottom] = options_.safeArea;
  engine_->Service<platform::ui::UiSystem>().SafeAreaInsets({left, top, right, bottom});
  std::printf("Data folder: %s\n", platform::Application::PersistentDataPath().c_str());
  const std::string layers =
      (std::filesystem::path(platform::Application::ContentPath()) / "layers.json").string();
  // Loaded before any scene, so objects created later find their layers defined.
  if (!platform::Layers::LoadTable(layers)) {
    std::fprintf(stderr, "tidecross: cannot load the layer table %s (see the log above)\n", layers.c_str());
    return 1;
  }
  std::printf("Layers from %s\n", layers.c_str());
  const std::filesystem::path dataFolder = platform::Application::PersistentDataPath();
  // Both analytics services keep their data under the same folder; this one is given a file in it,
  // the next the folder itself.
  engine_->Provide<EngineAnalytics>(
      std::make_unique<StoreEngineAnalytics>(dataFolder / StoreEngineAnalytics::kFileName));
  engine_->Provide<AnalyticsService>(
      std::make_unique<HttpAnalyticsService>(HttpAnalyticsService::Options{.dataFolder = dataFolder}));
  ProvideDesktopFacilities(*engine_);
  platform::net::NetworkSettings network;
  // Nothing is configured when this fails: the network service gets its settings only once they
  // have passed the checks.
  if (!ResolveRoomServer(options_, network)) return 2;
  engine_->Service<platform::netview::NetworkService>().Configure(network);
  std::printf("Room server: %s\n", network.server.empty() ? "on this machine (started when going online)"
                                                          : network.server.c_str());
  return 0;
}

bool AppSession::LoadFirstScene() {
  // The scenes must be registered first, because LoadScene below looks its scene up by name.
  AddGameScenesToBuild();
  // front() needs at least one entry in the scene table; an empty table would be undefined
  // behaviour.
  const std::string& first = GameScenes().front().name;
  if (!platform::SceneManager::LoadScene(first)) return false;
  std::printf("Scene %s loaded; persistent objects:\n", first.c_str());
  PrintPersistentObjects();
  return true;
}

// Takes one of two routes. A visible window is resized through SDL and the new size comes back as
// an event; otherwise the renderer, the UI and the input are told directly, as no event will
// follow.
void AppSession::Resize(int width, int height) {
  // Looked up with FindService because a session without output may have no renderer; the null
  // checks below cover that case.
  platform::Renderer* renderer = engine_->FindService<platform::Renderer>();
  platform::Window* window = renderer != nullptr ? renderer->GetWindow() : nullptr;
  if (window != nullptr && !window->Offscreen()) {
    SDL_SetWindowSize(window->Native(), width, height);  // the resize event tells the UI and input
    return;
  }
  // Covers the offscreen case, where the picture must change size along with the UI; without a
  // renderer only the UI and input are updated.
  if (renderer != nullptr) renderer->Resize(width, height);
  platform::Service<platform::ui::UiSystem>().ScreenSize(
      {static_cast<float>(width), static_cast<float>(height)});
  // Must get the same size as the UI above, or pointer positions and layout would disagree.
  platform::Input::ScreenSize(width, height);
}
