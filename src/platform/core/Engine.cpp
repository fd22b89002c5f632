/*
 * Runs the player loop and owns the services and the core state. Run takes time from the clock and
 * calls Step once per frame; Step advances the game's time, then runs systems by phase and
 * component hooks in a fixed order. Destroys and a scene load asked for during the frame wait
 * until its end. Systems and hooks may change the lists being walked, so passes work on copies or
 * on lists moved aside, and what they throw is logged without ending the frame.
 */
#include "platform/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/internal/EngineImpl.h"
#include "platform/core/internal/ObjectLifecycle.h"
#include "platform/core/internal/SceneLoading.h"

namespace platform {
namespace {

Engine* g_current = nullptr;

std::string Demangle(const char* mangled) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer is released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// Start runs once for each component that became live, before its first update.
void RunStarts(Engine::Impl& state) {
  // A Start may make further components live, which queues them again; looping gives those their
  // Start in the same pass.
  while (!state.startQueue.empty()) {
    // Moved out first, since a Start that adds to startQueue would otherwise upset the walk over
    // it.
    std::vector<Ref<Component>> queue = std::move(state.startQueue);
    state.startQueue.clear();
    for (const Ref<Component>& ref : queue) {
      Component* c = ref.Get();
      // Destroyed while it waited in the queue.
      if (c == nullptr) continue;
      ObjectLifecycle::StartIfLive(*c);
    }
  }
}

template <void (Component::*Hook)()>
void Dispatch(Engine::Impl& state, ComponentList::List list, const char* hookName) {
  state.live.ForEachStarted(list, [hookName](Component& c, auto stillThere) {
    try {
      (c.*Hook)();
    } catch (...) {
      // A hook that destroyed its own component before throwing has left the list.
      if (stillThere()) ObjectLifecycle::LogThrown(c, hookName);
    }
  });
}

void ProcessPendingDestroys(Engine::Impl& state) {
  // Destroys asked for by OnDestroy of a due destroy are handled in the same frame.
  while (true) {
    std::vector<PendingDestroy> due;
    // Entries still to wait move to the front, and both groups keep their order. The margin
    // absorbs rounding in the summed time: with now at 1.9999995, a destroy set for 2.0 is already
    // due.
    auto notDue = std::stable_partition(state.pendingDestroys.begin(), state.pendingDestroys.end(),
                                        [&](const PendingDestroy& p) { return p.at > state.now + 1e-6; });
    due.assign(std::make_move_iterator(notDue), std::make_move_iterator(state.pendingDestroys.end()));
    // Taken out before anything is destroyed, because OnDestroy may add to pendingDestroys.
    state.pendingDestroys.erase(notDue, state.pendingDestroys.end());
    if (due.empty()) return;
    for (const PendingDestroy& p : due) {
      if (GameObject* object = p.object.Get()) ObjectLifecycle::DestroyNow(*object);
      if (Component* component = p.component.Get()) ObjectLifecycle::DestroyNow(*component);
    }
  }
}

}  // namespace

RoutineTick Engine::Impl::Tick() const {
  RoutineTick tick;
  tick.frame = frame;
  tick.endOfFrame = inEndOfFrame;
  tick.scaledNow = now;
  tick.realNow = RealNow();
  return tick;
}

Scene& Engine::Impl::NewScene(std::string name, int buildIndex) {
  // Scenes are held by pointer, so the returned reference stays valid when the vector grows.
  scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
  return *scenes.back();
}

Engine::Engine(EngineConfig config) : impl_(std::make_unique<Impl>()) {
  TIDECROSS_ASSERT(g_current == nullptr, "only one Engine may be alive at a time");
  g_current = this;
  Impl& s = *impl_;
  s.config = std::move(config);
  s.clock = s.config.clock ? s.config.clock : std::make_shared<RealClock>();
  s.clockStart = s.clock->NowSeconds();
  // Zero, negative or NaN keeps the default; a step of zero would leave FixedSteps dividing by
  // zero in fmod.
  if (s.config.fixedDeltaTime > 0.0f) s.fixedDeltaTime = s.config.fixedDeltaTime;
  // With a cap below 1 no fixed step would ever run.
  if (s.config.maxFixedStepsPerFrame < 1) s.config.maxFixedStepsPerFrame = 1;
  Application::Identify(s.config.app);
  if (!s.config.dataDir.empty()) Application::DataDirOverride(s.config.dataDir);
  if (!s.config.contentDir.empty()) Application::ContentDirOverride(s.config.contentDir);
  // The quit flag belongs to the process, so a request that ended an earlier engine would stop
  // this one's Run before its first frame.
  Application::ResetQuit();
  s.activeScene = &s.NewScene("Untitled", -1);
  ObjectLifecycle::ActivateScene(*s.activeScene);
  if (s.config.logToFile) {
    // Read after Identify and DataDirOverride, since the path depends on both.
    const std::filesystem::path folder = Application::PersistentDataPath();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    Log::OpenFile((folder / s.config.app.logFile).string());
    Log::Info("{} {} started; data folder {}, content folder {}", s.config.app.name, s.config.app.version,
              folder.string(), Application::ContentPath());
  }
}

// The order matters: scenes go while services and g_current still exist, so an OnDestroy can reach
// them. Services then go newest first, as a later one may rely on an earlier one. The log file
// closes after both, so their last lines are still written.
Engine::~Engine() {
  Impl& s = *impl_;
  s.shuttingDown = true;
  s.loads.clear();
  // By index: an OnDestroy may still create objects or scenes while others unload.
  for (size_t i = 0; i < s.scenes.size(); ++i)
    if (!s.scenes[i]->IsUnloaded()) ObjectLifecycle::UnloadScene(*s.scenes[i]);
  s.routines.Clear();
  for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->destroy(it->object);
  services_.clear();
  s.systems.clear();
  SceneManager::sceneLoaded.Clear();
  if (s.config.logToFile) Log::CloseFile();
  g_current = nullptr;
}

Engine::ServiceEntry* Engine::FindEntry(const std::type_info& type) {
  for (ServiceEntry& entry : services_)
    if (entry.type == std::type_index(type)) return &entry;
  return nullptr;
}

void Engine::Replace(ServiceEntry& entry) {
  const std::string name = Demangle(entry.type.name());
  // A used service may be referenced somewhere, and destroying it would leave that reference
  // dangling.
  TIDECROSS_ASSERT(!entry.used,
                   "Provide<" + name + ">: the service is in use already; provide it before its first use");
  Log::Info("Provide<{}>: replaces the implementation provided earlier", name);
  entry.destroy(entry.object);
  // The entry's index comes from its address in the vector; the reference must not be used after
  // this.
  services_.erase(services_.begin() + (&entry - services_.data()));
}

void Engine::MissingService(const std::type_info& type) {
  const std::string name = TypeName(type);
  const std::string condition = "a provided " + name;
  AssertFailed(condition.c_str(), __FILE__, __LINE__,
               name + " is an interface nobody provided; call Engine::Provide<" + name + ">() at start-up");
}

std::string Engine::TypeName(const std::type_info& type) { return Demangle(type.name()); }

Engine& Engine::Current() {
  TIDECROSS_ASSERT(g_current != nullptr, "no Engine exists (create one first)");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

bool Engine::Headless() const { return impl_->config.headless; }
const EngineConfig& Engine::Config() const { return impl_->config; }
const Clock& Engine::GetClock() const { return *impl_->clock; }
bool Engine::InFrame() const { return impl_->inFrame; }

int Engine::AddSystem(LoopPhase phase, std::function<void()> fn, int order) {
  Impl& s = *impl_;
  auto entry = std::make_shared<SystemEntry>();
  entry->id = s.nextSystemId++;
  entry->order = order;
  entry->phase = phase;
  entry->fn = std::move(fn);
  // Sorted by order, then id. The new id is the highest, so with orders 0, 0, 5 a new system of
  // order 0 goes third.
  auto at = std::upper_bound(s.systems.begin(), s.systems.end(), entry, [](const auto& a, const auto& b) {
    return a->order != b->order ? a->order < b->order : a->id < b->id;
  });
  s.systems.insert(at, entry);
  return entry->id;
}

void Engine::RemoveSystem(int id) {
  auto& systems = impl_->systems;
  auto found = std::find_if(systems.begin(), systems.end(), [id](const auto& e) { return e->id == id; });
  if (found == systems.end()) return;
  (*found)->removed = true;  // a pass in progress skips it
  systems.erase(found);
}

void Engine::RunPhase(LoopPhase phase) {
  // Copied so that a system may add or remove systems while the phase runs. One added now first
  // runs in the phase's next pass; the shared pointers keep a removed one alive until this pass
  // ends.
  std::vector<std::shared_ptr<SystemEntry>> due;
  for (const auto& entry : impl_->systems)
    if (entry->phase == phase) due.push_back(entry);
  for (const auto& entry : due) {
    if (entry->removed) continue;
    try {
      entry->fn();
    } catch (const std::exception& e) {
      Log::Error("engine system {} threw: {}", entry->id, e.what());
    } catch (...) {
      Log::Error("engine system {} threw a non-standard exception", entry->id);
    }
  }
}

void Engine::FixedSteps() {
  Impl& s = *impl_;
  // Scaled time, so a timeScale of 0 adds nothing.
  s.fixedAccumulator += s.deltaTime;
  int steps = 0;
  // With steps of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. A delta of 0.33 with
  // a cap of 5 runs five, leaving 0.23, which the fmod below cuts to 0.01. The small margin lets a
  // step run when rounding leaves the sum just short.
  while (s.fixedAccumulator + 1e-9 >= s.fixedDeltaTime && steps < s.config.maxFixedStepsPerFrame) {
    s.fixedAccumulator -= s.fixedDeltaTime;
    ++steps;
    s.inFixedStep = true;
    Dispatch<&Component::FixedUpdate>(s, ComponentList::kFixedUpdate, "FixedUpdate");
    RunPhase(LoopPhase::PhysicsStep);
    RunPhase(LoopPhase::PostPhysics);
    s.inFixedStep = false;
  }
  // Time the step cap could not run is dropped rather than owed to later frames.
  if (s.fixedAccumulator >= s.fixedDeltaTime)
    s.fixedAccumulator = std::fmod(s.fixedAccumulator, s.fixedDeltaTime);
}

void Engine::Step(float deltaSeconds) {
  Impl& s = *impl_;
  TIDECROSS_ASSERT(!s.inFrame, "Engine::Step called from inside a frame");
  // NaN, infinite and negative deltas become 0; the frame still runs, but no time passes.
  const double delta = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0;
  s.inFrame = true;
  ++s.frame;
  s.unscaledDeltaTime = delta;
  s.deltaTime = delta * s.timeScale;
  s.now += s.deltaTime;
  s.unscaledNow += delta;

  RunPhase(LoopPhase::Input);
  // Before the fixed steps, because hooks are dispatched to started components.
  RunStarts(s);
  FixedSteps();
  // Again, for components that became live during the fixed steps, so that they get this frame's
  // Update.
  RunStarts(s);
  Dispatch<&Component::Update>(s, ComponentList::kUpdate, "Update");
  RunPhase(LoopPhase::Update);
  SceneLoading::Poll();
  s.routines.Poll(false);
  Dispatch<&Component::LateUpdate>(s, ComponentList::kLateUpdate, "LateUpdate");
  RunPhase(LoopPhase::LateUpdate);
  RunPhase(LoopPhase::Systems);
  RunPhase(LoopPhase::Render);
  // Tick passes this flag on to the routines, so it must be set before the end-of-frame poll.
  s.inEndOfFrame = true;
  RunPhase(LoopPhase::EndOfFrame);
  s.routines.Poll(true);
  s.inEndOfFrame = false;
  ProcessPendingDestroys(s);
  // Cleared before the load below, which therefore runs outside the frame.
  s.inFrame = false;
  if (s.pendingLoad >= 0) {
    const int index = s.pendingLoad;
    // Reset before loading, so an index stored during the load is not wiped and is taken up at the
    // end of the next frame.
    s.pendingLoad = -1;
    SceneLoading::LoadNow(index);
  }
  s.live.Compact();
}

void Engine::Run(int frames) {
  Impl& s = *impl_;
  auto* manual = dynamic_cast<ManualClock*>(s.clock.get());
  const double period = s.config.targetFrameRate > 0 ? 1.0 / s.config.targetFrameRate : 0.0;
  constexpr double kMaxDelta = 1.0 / 3.0;  // a long stall counts as a third of a second
  double last = s.clock->NowSeconds();
  for (int i = 0; (frames < 0 || i < frames) && !Application::IsQuitting(); ++i) {
    const double start = s.clock->NowSeconds();
    // The first frame has no earlier start to measure from, so it counts as one period.
    const double delta = i == 0 ? period : std::min(start - last, kMaxDelta);
    last = start;
    Step(static_cast<float>(delta));
    if (manual != nullptr) {
      // No sleeping: at 60 frames per second each later delta is 1/60 s, however long the work
      // took.
      manual->Advance(period);
    } else if (period > 0.0) {
      // Sleeps for what the frame's work left of the period: at 60 per second, 4 ms of work leaves
      // about 12.7 ms. A frame that overruns is followed at once by the next, whose delta is
      // longer.
      const double left = start + period - s.clock->NowSeconds();
      if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
  }
}

}  // namespace platform
