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
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/base/Clock.h"
#include "platform/core/AppInfo.h"

// Services: one way to reach every engine service and every outside facility.
//   Service<PhysicsWorld>()          an engine service, made on first use, one per engine
//   Service<AdsService>()            an interface: the implementation the app provided
//   FindService<T>()                 the service if it is there (and an engine exists), else null
//   engine.Provide<I>(std::move(p))  at start-up (apps) or in a test's set-up (test doubles)
// Services are destroyed with their engine, newest first. Static facades (Input, Time, Http,
// Application, Screen) keep the names the game calls and read Service<T>() underneath; state
// that belongs to a run of the game (layers, quality, caches) is a service, not a static.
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

  // The service of type T (see "Services" above). A concrete type that was not provided is
  // default-constructed on first use; an interface that was not provided is a programmer error.
  template <class T>
  T& Service() {
    if (T* existing = FindService<T>()) return *existing;
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
      MissingService(typeid(T));
    } else {
      return Install<T>(std::make_unique<T>(), true);
    }
  }
  // The service if provided or created already, else null.
  template <class T>
  T* FindService() {
    ServiceEntry* entry = FindEntry(typeid(T));
    if (entry == nullptr) return nullptr;
    entry->used = true;
    return static_cast<T*>(entry->object);
  }
  // Plugs in the implementation of I (a desktop one, or a test double). Call it before the
  // first Service<I>(); a second call before then replaces the first (and logs it), a call
  // after it is a programmer error, since references to the first may be held.
  template <class I>
  void Provide(std::unique_ptr<I> implementation) {
    static_assert(!std::is_polymorphic_v<I> || std::has_virtual_destructor_v<I>,
                  "a provided interface needs a virtual destructor");
    TIDECROSS_ASSERT(implementation != nullptr,
                     "Provide<" + TypeName(typeid(I)) + ">: no implementation given");
    if (ServiceEntry* entry = FindEntry(typeid(I))) Replace(*entry);
    Install<I>(std::move(implementation), false);
  }

  // A readable name of a type, for log lines and assertion texts.
  static std::string TypeName(const std::type_info& type);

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
    bool used = false;  // handed out: may no longer be replaced
  };

  template <class T>
  T& Install(std::unique_ptr<T> object, bool used) {
    T* raw = object.release();
    services_.push_back({std::type_index(typeid(T)), raw, [](void* p) { delete static_cast<T*>(p); }, used});
    return *raw;
  }
  ServiceEntry* FindEntry(const std::type_info& type);
  // Destroys a provided service that nobody has used yet and forgets it.
  void Replace(ServiceEntry& entry);
  [[noreturn]] static void MissingService(const std::type_info& type);

  void RunPhase(LoopPhase phase);
  void FixedSteps();

  std::unique_ptr<Impl> impl_;
  std::vector<ServiceEntry> services_;
};

// Engine::Current().Service<T>(): the accessor every module and the game use.
template <class T>
T& Service() {
  return Engine::Current().Service<T>();
}

// The service of the current engine if it exists, else null (also when no engine exists).
template <class T>
T* FindService() {
  return Engine::Exists() ? Engine::Current().FindService<T>() : nullptr;
}

}  // namespace platform
