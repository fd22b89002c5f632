/*
 * Starts scene loads and refuses one that would overlap another or name an unknown scene. The
 * usual route home stores the target in currentScene and opens the loading scene, from which
 * ProgressLoading runs LoadScene on that stored name. Loading() combines the routine's waiting
 * frame with the state of load_, and CanLoad consults it before each local load. Online loads go
 * to the room client instead, which can come back through the loader set by WireRoomLoader and so
 * through OpenScene.
 */
#include "foundation/ScenesManager.h"

#include "foundation/GameConstant.h"
#include "foundation/GameDataManager.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/netview/NetworkService.h"

namespace TeamplateGame {

using platform::Log;
using platform::SceneManager;

const std::vector<std::string>& ScenesManager::OnlineScenes() {
  static const std::vector<std::string> scenes{"GamePlay", "SyncGamePlay", "FullMap",
                                               "Level1",   "Level2",       "Level3"};
  return scenes;
}

void ScenesManager::Awake() {
  SetInstance();
  const GameDataManager* counter = GameDataManager::Instance();
  // A missing counter counts as 0 launches, which selects the language scene. A count of 2 still
  // selects it, and 3 selects home.
  const int32_t launches = counter ? counter->GameLunched() : 0;
  currentScene = std::string(launches < 3 ? GameConstant::SetLanguageScene : GameConstant::HomeScene);
  // Wired here only if the network service is already found; OpenOnlineScene wires again before it
  // uses the service.
  if (auto* network = platform::FindService<platform::netview::NetworkService>()) WireRoomLoader(*network);
}

void ScenesManager::WireRoomLoader(platform::netview::NetworkService& network) {
  // The loader is held by the network service, so it captures a Ref instead of a bare pointer and
  // answers false once the manager can no longer be reached.
  platform::Ref<ScenesManager> self(this);
  network.SetSceneLoader(OnlineScenes(), [self](const std::string& scene) {
    ScenesManager* manager = self.Get();
    return manager != nullptr && manager->OpenScene(scene);
  });
}

// The flag covers the frame in which LoadScene waits and has no operation yet; after that load_
// alone tells whether a load is running.
bool ScenesManager::Loading() const { return routineRunning_ || (load_ && !load_->isDone); }

bool ScenesManager::CanLoad(const std::string& sceneName, const char* operation) const {
  if (Loading()) {
    Log::Warning("ScenesManager: {}(\"{}\") refused: another scene is loading", operation, sceneName);
    return false;
  }
  if (SceneManager::BuildIndexOf(sceneName) < 0) {
    Log::Error("ScenesManager: {}(\"{}\") refused: the scene is not in the build list", operation, sceneName);
    return false;
  }
  return true;
}

bool ScenesManager::OpenScene(const std::string& sceneName) {
  if (!CanLoad(sceneName, "OpenScene")) return false;
  load_ = SceneManager::LoadSceneAsync(sceneName);
  // The load can also fail as it starts, in which case the operation already carries an error and
  // the caller gets false.
  return load_->error.empty();
}

void ScenesManager::OpenOnlineScene(const std::string& sceneName) {
  auto& network = platform::Service<platform::netview::NetworkService>();
  WireRoomLoader(network);
  network.Client().LoadLevel(sceneName);
}

bool ScenesManager::OpenSceneAfterIntermediate(const std::string& sceneName) {
  if (!CanLoad(std::string(GameConstant::IntermediateScene), "OpenSceneAfterIntermediate")) return false;
  // The target is checked now, before anything changes, because a bad name found later would leave
  // the player in the loading scene.
  if (SceneManager::BuildIndexOf(sceneName) < 0) {
    Log::Error(
        "ScenesManager: OpenSceneAfterIntermediate(\"{}\") refused: the scene is not in the build list",
        sceneName);
    return false;
  }
  currentScene = sceneName;
  load_ = SceneManager::LoadSceneAsync(std::string(GameConstant::IntermediateScene));
  return load_->error.empty();
}

platform::Routine ScenesManager::LoadScene(float, std::string sceneName,
                                           platform::Ref<platform::ui::Slider> loadingSlider) {
  routineRunning_ = true;
  co_await platform::NextFrame{};
  // Cleared before CanLoad, which would otherwise see this routine as a running load and refuse
  // it.
  routineRunning_ = false;
  if (!CanLoad(sceneName, "LoadScene")) co_return;
  Log::Info("ScenesManager: loading \"{}\"", sceneName);
  // The local pointer keeps this operation readable to the end, even if load_ is given a newer one
  // before the routine resumes.
  std::shared_ptr<platform::AsyncOperation> operation = SceneManager::LoadSceneAsync(sceneName);
  load_ = operation;
  operation->allowSceneActivation = false;
  while (!operation->isDone) {
    // The bar follows the load until the scene may come in; after that it is left alone.
    if (!operation->allowSceneActivation) {
      // The bar is looked up each frame, so the load carries on when the slider is absent or goes
      // away.
      if (platform::ui::Slider* bar = loadingSlider.Get()) bar->Value(operation->progress);
      // At progress 0.5 the scene stays held back; at 0.9 the bar gets its last value and
      // activation is allowed, after which the loop only waits for isDone.
      if (operation->progress >= 0.9f) operation->allowSceneActivation = true;
    }
    co_await platform::NextFrame{};
  }
  if (operation->error.empty()) Log::Info("ScenesManager: \"{}\" loaded", sceneName);
}

void ScenesManager::ProgressLoading(float delay, platform::Ref<platform::ui::Slider> loadingSlider) {
  if (Loading()) {
    Log::Warning("ScenesManager: ProgressLoading(\"{}\") refused: another scene is loading", currentScene);
    return;
  }
  StartCoroutine(LoadScene(delay, currentScene, loadingSlider));
}

bool ScenesManager::RestartScene() {
  platform::Scene* active = SceneManager::GetActiveScene();
  // The index is checked here because the reload goes by index, and a negative one names no scene
  // in the build list.
  if (active == nullptr || active->BuildIndex() < 0) {
    Log::Error("ScenesManager: RestartScene refused: the active scene is not in the build list");
    return false;
  }
  if (!CanLoad(active->Name(), "RestartScene")) return false;
  // This load is not stored in load_, so CurrentLoad() keeps returning the earlier operation.
  return SceneManager::LoadScene(active->BuildIndex());
}

void ScenesManager::GoToHomeScene() { OpenSceneAfterIntermediate(std::string(GameConstant::HomeScene)); }

}  // namespace TeamplateGame
