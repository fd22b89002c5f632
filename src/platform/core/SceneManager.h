// The build list and scene loading. A load replaces every loaded scene except the keep-alive
// one (objects passed to DontDestroyOnLoad). A scene's objects get Awake and OnEnable once its
// builder has finished, when the scene activates.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Scene;

// Builds a scene step by step; may co_await NextFrame{} between steps so that an
// asynchronous load shows progress.
using SceneBuilder = std::function<Routine(Scene&)>;

class SceneManager {
 public:
  // Appends a scene to the build list; returns its build index. A name added twice keeps the
  // first builder (logged).
  static int AddToBuild(std::string name, SceneBuilder builder);
  // Any callable taking Scene&: one that returns a Routine is a step-by-step builder, any
  // other runs in one go.
  template <class F>
  static int AddToBuild(std::string name, F builder) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&, Scene&>, Routine>) {
      return AddToBuild(std::move(name), SceneBuilder(std::move(builder)));
    } else {
      return AddToBuild(std::move(name), SceneBuilder([fn = std::move(builder)](Scene& scene) -> Routine {
                          fn(scene);
                          co_return;
                        }));
    }
  }
  static int SceneCountInBuild();
  // Build index of a name, or -1.
  static int BuildIndexOf(const std::string& name);

  // Loads a scene from the build list. Called during a frame, the load happens at the end of
  // that frame (after pending destroys); called between frames, it happens at once. The
  // builder runs straight through. False (logged) for an unknown scene.
  static bool LoadScene(const std::string& name);
  static bool LoadScene(int buildIndex);
  // Starts building the scene over the next frames; progress rises while the builder runs and
  // holds at 0.9 while allowSceneActivation is false. An unknown scene gives an operation that
  // is done at once with `error` set.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  // The scene that new objects go to.
  static Scene* GetActiveScene();
  // A loaded scene by name (the keep-alive one included), or null.
  static Scene* GetSceneByName(const std::string& name);
  // Moves a root object (and its children) to the keep-alive scene.
  static void DontDestroyOnLoad(GameObject* object);
  // The keep-alive scene, "DontDestroyOnLoad" (created on first use).
  static Scene& KeepAliveScene();

  // Raised after a scene has activated (its objects have had Awake and OnEnable). A listener
  // that captures a component is bound to it: sceneLoaded.Add(*this, fn).
  static Event<Scene&> sceneLoaded;
};

}  // namespace platform
