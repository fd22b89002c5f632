#pragma once
// Remembers which scene comes next and loads scenes, directly or through the small loading
// scene with its bar. Lives on the persistent root, so the loading routine it owns outlives
// the loading scene that started it. One load at a time: a request while another runs, or for
// a scene the build list does not hold, is refused with a log line and the player stays put.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingleInstance.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Slider.h"

namespace platform::netview {
class NetworkService;
}

namespace TeamplateGame {

class ScenesManager : public SingleInstance<ScenesManager> {
 public:
  TIDECROSS_CLONEABLE(ScenesManager)
  ScenesManager() = default;
  // A copy starts with no load of its own.
  ScenesManager(const ScenesManager& other)
      : SingleInstance(other), currentScene(other.currentScene), delayLoadingTime(other.delayLoadingTime) {}

  // Scenes a room may ask this client to load.
  static const std::vector<std::string>& OnlineScenes();

  std::string currentScene;      // the scene to load next
  int32_t delayLoadingTime = 0;  // kept as set; no step reads it

  const std::string& CurrentScene() const { return currentScene; }
  void CurrentScene(std::string value) { currentScene = std::move(value); }

  // Registers and picks the first real scene from the launch counter: the language choice
  // during the first two launches, home afterwards. Wires the room's scene loader.
  void Awake() override;

  // Starts loading the scene; it replaces the current one when ready. False when refused.
  bool OpenScene(const std::string& sceneName);
  // Loads the scene through the room, so the other members load it too.
  void OpenOnlineScene(const std::string& sceneName);
  bool OpenCurrentScene() { return OpenScene(currentScene); }
  void OpenCurrentSceneOnline() { OpenOnlineScene(currentScene); }
  // Remembers the scene and opens the loading scene, whose bar then loads it. False when
  // refused (currentScene then keeps its value).
  bool OpenSceneAfterIntermediate(const std::string& sceneName);
  // The loading routine: waits a frame, loads the scene with activation held back, shows the
  // load's progress on the bar and lets the scene in at 0.9. `delay` is not used.
  platform::Routine LoadScene(float delay, std::string sceneName,
                              platform::Ref<platform::ui::Slider> loadingSlider);
  // Runs LoadScene(delay, currentScene, bar) as a routine of this manager.
  void ProgressLoading(float delay, platform::Ref<platform::ui::Slider> loadingSlider);
  // Reloads the active scene at once by its build index.
  bool RestartScene();
  void GoToHomeScene();

  // A load is under way (the bar's routine included).
  bool Loading() const;
  // The newest load started (null before the first).
  const std::shared_ptr<platform::AsyncOperation>& CurrentLoad() const { return load_; }

 private:
  // Refuses (with a log line) while another load runs or when the build list lacks the scene.
  bool CanLoad(const std::string& sceneName, const char* operation) const;
  void WireRoomLoader(platform::netview::NetworkService& network);

  std::shared_ptr<platform::AsyncOperation> load_;  // the newest load started
  bool routineRunning_ = false;                     // the bar's routine, before and during its load
};

}  // namespace TeamplateGame
