// The engine: the player loop, its systems and per-engine services.
//
// Frame order: Input systems -> fixed steps (each: components' FixedUpdate, PhysicsStep
// systems, PostPhysics systems) -> components' Start, then Update -> Update systems -> routines
// and scene loads -> components' LateUpdate -> LateUpdate systems -> Systems -> Render ->
// EndOfFrame systems -> end-of-frame routines -> pending destroys -> a pending scene load.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/AppInfo.h"
#include "platform/core/Assert.h"
#include "platform/core/Clock.h"

namespace platform {

// Where the mixer's sound goes: Auto is the sound card unless the engine is headless.
enum class AudioOutput { Auto, Null, Device };

struct EngineConfig {
  bool headless = true;
  float fixedDeltaTime = 0.02f;
  int maxFixedStepsPerFrame = 5;
  std::shared_ptr<Clock> clock;  // null: the real clock
  AppInfo app;                   // the program running the engine
  std::string dataDir;           // persistent data folder; empty: Application's default
  std::string contentDir;        // the content folder; empty: found from the executable
  int targetFrameRate = 60;      // Run() paces frames to this (0: as fast as possible)
  bool logToFile = false;        // also write <data folder>/<app.logFile>
  AudioOutput audio = AudioOutput::Auto;
  std::string soundFont;  // a General MIDI SoundFont; empty: the first of the system's
};

enum class LoopPhase {
  Input,
  PhysicsStep,  // after all FixedUpdate of one fixed step
  PostPhysics,  // trigger callbacks go here
  Update,       // after components' Update
  LateUpdate,   // after components' LateUpdate
  Systems,      // audio, net pumps
  Render,
  EndOfFrame,  // capture etc., before end-of-frame routines
};

class Engine {
 public:
  // Becomes Engine::Current(); only one may be alive at a time.
  explicit Engine(EngineConfig config = {});
  // Destroys every scene (OnDisable/OnDestroy run), then every service in reverse creation order.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  // One whole frame with this unscaled delta (negative deltas count as 0); never from inside a frame.
  void Step(float deltaSeconds);
  // Real-time loop until Application::Quit() or `frames` frames (-1: no limit). Deltas come
  // from the clock; with a ManualClock each frame advances it by 1/targetFrameRate instead of sleeping.
  void Run(int frames = -1);

  // Adds fn to a phase of every frame; lower order runs first, then earlier additions.
  // Returns an id for RemoveSystem. Exceptions from fn are logged; the frame goes on.
  int AddSystem(LoopPhase phase, std::function<void()> fn, int order = 0);
  void RemoveSystem(int id);

  // A per-engine singleton created on first use (default-constructed) and destroyed with the
  // engine, in reverse creation order.
  template <class T>
  T& Service() {
    if (T* existing = FindService<T>()) return *existing;
    auto created = std::make_unique<T>();
    T* raw = created.get();
    services_.push_back({std::type_index(typeid(T)), raw, [](void* p) { delete static_cast<T*>(p); }});
    created.release();
    return *raw;
  }
  // The service if created already, else null.
  template <class T>
  T* FindService() {
    for (const ServiceEntry& entry : services_)
      if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.object);
    return nullptr;
  }

  bool Headless() const;
  const EngineConfig& Config() const;
  const Clock& GetClock() const;
  // True between the start and the end of Step().
  bool InFrame() const;

  struct Impl;  // the core's own state (internal/EngineImpl.h)
  Impl& Internal() { return *impl_; }

 private:
  struct ServiceEntry {
    std::type_index type;
    void* object;
    void (*destroy)(void*);
  };

  void RunPhase(LoopPhase phase);
  void FixedSteps();

  std::unique_ptr<Impl> impl_;
  std::vector<ServiceEntry> services_;
};

}  // namespace platform
