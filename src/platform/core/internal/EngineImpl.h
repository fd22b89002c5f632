// The engine's own state, shared by the core's source files only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/internal/ComponentList.h"
#include "platform/core/internal/RoutineScheduler.h"

namespace platform {

struct SystemEntry {
  int id = 0;
  int order = 0;
  LoopPhase phase = LoopPhase::Update;
  std::function<void()> fn;
  bool removed = false;
};

struct PendingDestroy {
  Ref<GameObject> object;
  Ref<Component> component;
  double at = 0.0;  // scaled time
};

struct BuildEntry {
  std::string name;
  SceneBuilder builder;
};

// Kept at a fixed address: the builder's routine may point into the builder function.
struct AsyncLoad {
  std::shared_ptr<AsyncOperation> operation;
  Scene* scene = nullptr;
  SceneBuilder builder;  // outlives stepsRoutine
  Routine stepsRoutine;
  int steps = 0;
  bool built = false;
  bool finished = false;
};

struct Engine::Impl {
  EngineConfig config;
  std::shared_ptr<Clock> clock;
  double clockStart = 0.0;

  // Time.
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double fixedDeltaTime = 0.02;
  double timeScale = 1.0;
  double now = 0.0;
  double unscaledNow = 0.0;
  double fixedAccumulator = 0.0;
  int64_t frame = 0;
  bool inFixedStep = false;
  bool inFrame = false;
  bool inEndOfFrame = false;
  bool shuttingDown = false;  // the engine's destructor is running

  // Systems by phase, sorted by (order, id).
  std::vector<std::shared_ptr<SystemEntry>> systems;
  int nextSystemId = 1;

  // Components.
  ComponentList live;
  std::vector<Ref<Component>> startQueue;
  RoutineScheduler routines;
  std::vector<PendingDestroy> pendingDestroys;

  // Objects (owned here; the hierarchy holds plain pointers).
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
  int deferDepth = 0;
  std::vector<Ref<GameObject>> deferred;
  int destroyDepth = 0;
  std::vector<Ref<GameObject>> destroyQueue;

  // Scenes. Scene objects are kept for the engine's lifetime so a Scene* never dangles.
  std::vector<std::unique_ptr<Scene>> scenes;
  Scene* activeScene = nullptr;
  Scene* keepAliveScene = nullptr;
  Scene* creationTarget = nullptr;  // set while a scene builder runs
  std::vector<BuildEntry> build;
  std::vector<std::unique_ptr<AsyncLoad>> loads;
  int pendingLoad = -1;

  std::map<std::string, Resources::Builder, std::less<>> resources;

  RoutineTick Tick() const;
  double RealNow() const { return clock->NowSeconds() - clockStart; }
  Scene& NewScene(std::string name, int buildIndex);
};

inline Engine::Impl& CoreState() { return Engine::Current().Internal(); }

}  // namespace platform
