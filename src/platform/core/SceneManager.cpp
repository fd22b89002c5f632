/*
 * Keeps the build list and swaps scenes in, either in one go or spread over frames. LoadScene
 * builds at once outside a frame and otherwise leaves the index in pendingLoad; LoadSceneAsync
 * queues an AsyncLoad that Poll advances by one tick per call. Both paths end in Activate, which
 * unloads the old scenes, wakes the new one's objects and then tells sceneLoaded listeners. A
 * synchronous load unloads the old scenes before building, whereas an asynchronous one leaves them
 * loaded until activation. The lists and scene pointers belong to the current engine, but
 * sceneLoaded is static.
 */
#include "platform/core/SceneManager.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/EngineImpl.h"
#include "platform/core/internal/ObjectLifecycle.h"
#include "platform/core/internal/SceneLoading.h"

namespace platform {

Event<Scene&> SceneManager::sceneLoaded;

namespace {

bool ValidIndex(const Engine::Impl& state, int buildIndex) {
  return buildIndex >= 0 && buildIndex < static_cast<int>(state.build.size());
}

void UnloadLoadedScenes(Engine::Impl& state) {
  for (const auto& scene : state.scenes)
    if (scene.get() != state.keepAliveScene && scene->IsLoaded()) ObjectLifecycle::UnloadScene(*scene);
}

// Replaces the loaded scenes with `scene`, runs its objects' Awake/OnEnable, tells listeners.
void Activate(Engine::Impl& state, Scene& scene) {
  // The incoming scene is not activated yet, so IsLoaded is false for it and this pass leaves it
  // alone.
  UnloadLoadedScenes(state);
  state.activeScene = &scene;
  ObjectLifecycle::ActivateScene(scene);
  try {
    SceneManager::sceneLoaded.Invoke(scene);
  } catch (const std::exception& e) {
    Log::Error("a sceneLoaded listener threw for \"{}\": {}", scene.Name(), e.what());
  }
}

}  // namespace

void SceneLoading::LoadNow(int buildIndex) {
  Engine::Impl& state = CoreState();
  // Copied so that the builder stays put if building adds scenes to the list, and so that it
  // outlives the routine: a coroutine lambda reads its captures from the closure.
  const SceneBuilder builder = state.build[static_cast<size_t>(buildIndex)].builder;
  Scene& scene = state.NewScene(state.build[static_cast<size_t>(buildIndex)].name, buildIndex);
  UnloadLoadedScenes(state);
  // Set before building so that objects created without a creation target land in the new scene.
  state.activeScene = &scene;
  try {
    Routine steps = builder(scene);
    steps.TargetScene(&scene);
    steps.RunToCompletion();
  } catch (const std::exception& e) {
    Log::Error("building scene \"{}\" failed: {}", scene.Name(), e.what());
  }
  Activate(state, scene);
}

void SceneLoading::Poll() {
  Engine::Impl& state = CoreState();
  const RoutineTick tick = state.Tick();
  // The size is read again on each pass because a builder step or a sceneLoaded listener may start
  // another load, which appends to this list.
  for (size_t i = 0; i < state.loads.size(); ++i) {
    AsyncLoad& load = *state.loads[i];
    AsyncOperation& op = *load.operation;
    if (!load.built) {
      // Stays true when Tick throws, so a failed build counts as finished and the scene activates
      // with whatever was made.
      bool finished = true;
      try {
        finished = load.stepsRoutine.Tick(tick);
      } catch (const std::exception& e) {
        Log::Error("building scene \"{}\" failed: {}", load.scene->Name(), e.what());
      }
      if (!finished) {
        // Rises with every step the builder takes, staying below 0.9.
        ++load.steps;
        // The first step gives 0.45, the second 0.6 and the ninth 0.81.
        op.progress = 0.9f * static_cast<float>(load.steps) / static_cast<float>(load.steps + 1);
        continue;
      }
      load.built = true;
      op.progress = 0.9f;
    }
    // A held load is looked at again on every Poll, but its builder is not ticked any more since
    // built is set.
    if (!op.allowSceneActivation) continue;
    Activate(state, *load.scene);
    op.progress = 1.0f;
    op.isDone = true;
    load.finished = true;
  }
  std::erase_if(state.loads, [](const auto& load) { return load->finished; });
}

int SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
  Engine::Impl& state = CoreState();
  const int existing = BuildIndexOf(name);
  if (existing >= 0) {
    Log::Warning("scene \"{}\" is already in the build list; the first builder stays", name);
    return existing;
  }
  state.build.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(state.build.size()) - 1;
}

int SceneManager::SceneCountInBuild() { return static_cast<int>(CoreState().build.size()); }

int SceneManager::BuildIndexOf(const std::string& name) {
  const auto& build = CoreState().build;
  for (size_t i = 0; i < build.size(); ++i)
    if (build[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::LoadScene(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("scene \"{}\" is not in the build list", name);
    return false;
  }
  return LoadScene(index);
}

bool SceneManager::LoadScene(int buildIndex) {
  Engine::Impl& state = CoreState();
  if (!ValidIndex(state, buildIndex)) {
    Log::Error("no scene has build index {}", buildIndex);
    return false;
  }
  if (state.shuttingDown) return false;
  if (state.inFrame) {
    // There is one slot, so a later LoadScene call in the same frame replaces an earlier one.
    state.pendingLoad = buildIndex;
  } else {
    SceneLoading::LoadNow(buildIndex);
  }
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    auto failed = std::make_shared<AsyncOperation>();
    failed->isDone = true;
    failed->error = "scene \"" + name + "\" is not in the build list";
    Log::Error("{}", failed->error);
    return failed;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  Engine::Impl& state = CoreState();
  auto op = std::make_shared<AsyncOperation>();
  if (!ValidIndex(state, buildIndex) || state.shuttingDown) {
    op->isDone = true;
    op->error = state.shuttingDown ? "the engine is shutting down"
                                   : "no scene has build index " + std::to_string(buildIndex);
    Log::Error("{}", op->error);
    return op;
  }
  auto load = std::make_unique<AsyncLoad>();
  load->operation = op;
  load->builder = state.build[static_cast<size_t>(buildIndex)].builder;
  load->scene = &state.NewScene(state.build[static_cast<size_t>(buildIndex)].name, buildIndex);
  // A coroutine builder starts suspended, so its body does not run before TargetScene is set.
  // Calling the copy kept in the load keeps the captures alive for as long as the routine may read
  // them.
  load->stepsRoutine = load->builder(*load->scene);
  load->stepsRoutine.TargetScene(load->scene);
  state.loads.push_back(std::move(load));
  return op;
}

Scene* SceneManager::GetActiveScene() { return CoreState().activeScene; }

Scene* SceneManager::GetSceneByName(const std::string& name) {
  const auto& scenes = CoreState().scenes;
  // Searches from the back, so of two loaded scenes with the same name the one later in the list
  // wins.
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
    if ((*it)->IsLoaded() && (*it)->Name() == name) return it->get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  if (object->transform().Parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects; \"{}\" has a parent", object->Name());
    return;
  }
  ObjectLifecycle::MoveRoot(*object, KeepAliveScene());
}

Scene& SceneManager::KeepAliveScene() {
  Engine::Impl& state = CoreState();
  if (state.keepAliveScene == nullptr) {
    state.keepAliveScene = &state.NewScene("DontDestroyOnLoad", -1);
    ObjectLifecycle::ActivateScene(*state.keepAliveScene);
  }
  return *state.keepAliveScene;
}

}  // namespace platform
