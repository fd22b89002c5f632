/*
 * Drives coroutines that wait on frames, times, predicates, operations or other routines. Each
 * awaiter stores a RoutineWait in the suspended promise, and Tick tests the wait of the innermost
 * routine and resumes it once it is over. An awaited routine hangs from its parent's promise, so
 * the handle held by the outermost Routine owns the whole chain. Exceptions are kept in the
 * promise and passed up one level at a time until Tick throws the outermost one to its caller.
 */
#include "platform/core/Routine.h"

#include "platform/core/internal/EngineImpl.h"

namespace platform {
namespace {

constexpr double kTimeEpsilon = 1e-6;

// The order of the tests matters. A routine that has not started has kind None and may run in
// whichever pass comes first, and ignoreWaits wins before a predicate or clock is looked at.
bool Ready(const RoutineWait& wait, const RoutineTick& tick) {
  using Kind = RoutineWait::Kind;
  if (wait.kind == Kind::None) return true;
  if (tick.ignoreWaits) return true;
  if (tick.endOfFrame)
    return wait.kind == Kind::EndOfFrame && (tick.frame > wait.frame || !wait.inEndOfFrame);
  if (tick.frame <= wait.frame) return false;  // every wait lasts into the next frame at least
  switch (wait.kind) {
    case Kind::NextFrame:
      return true;
    case Kind::ScaledTime:
      return tick.scaledNow + kTimeEpsilon >= wait.until;
    case Kind::RealTime:
      return tick.realNow + kTimeEpsilon >= wait.until;
    case Kind::Predicate:
      return wait.ready();
    case Kind::Operation:
      return !wait.operation || wait.operation->isDone;
    // EndOfFrame waits land here in the ordinary pass and stay suspended.
    default:
      return false;
  }
}

// Resumes one coroutine with its scene builder target in force.
void Resume(Routine::Handle handle) {
  Scene* target = handle.promise().targetScene;
  if (target == nullptr || !Engine::Exists()) {
    handle.resume();
    return;
  }
  Engine::Impl& state = CoreState();
  // Resumes nest when a routine starts a child, so the earlier target is put back and not cleared.
  // The promise catches what the body throws, so the restore is still reached.
  Scene* previous = state.creationTarget;
  state.creationTarget = target;
  handle.resume();
  state.creationTarget = previous;
}

// Destroys the innermost frame first, so a child's locals are gone before those of the parent that
// awaited it.
void DestroyChain(Routine::Handle handle) {
  if (!handle) return;
  DestroyChain(handle.promise().child);
  handle.destroy();
}

RoutineWait MakeWait(RoutineWait::Kind kind) {
  RoutineWait wait;
  wait.kind = kind;
  if (Engine::Exists()) {
    const RoutineTick tick = CoreState().Tick();
    wait.frame = tick.frame;
    wait.inEndOfFrame = tick.endOfFrame;
  }
  return wait;
}

}  // namespace

Routine Routine::promise_type::get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    DestroyChain(handle_);
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() { DestroyChain(handle_); }

bool Routine::Done() const { return !handle_ || handle_.done(); }

void Routine::TargetScene(Scene* scene) {
  if (handle_) handle_.promise().targetScene = scene;
}

// Makes at most one wait check per call, on the innermost routine. Calling it again after the
// routine has finished resumes nothing and returns true.
bool Routine::Tick(const RoutineTick& tick) {
  if (!handle_) return true;
  Handle leaf = handle_;
  while (leaf.promise().child) leaf = leaf.promise().child;
  if (!leaf.done()) {
    if (!Ready(leaf.promise().wait, tick)) return false;
    Resume(leaf);
  }
  // A finished child hands control back to its parent in the same step.
  while (leaf.done() && leaf != handle_) {
    Handle parent = leaf.promise().parent;
    // Must be set before the parent resumes, because await_resume rethrows it there. The child
    // link is cleared first too, since the resumed parent may await a new child and set it again;
    // that parent is then not done and the loop stops.
    parent.promise().childException = leaf.promise().exception;
    parent.promise().child = {};
    leaf.destroy();
    Resume(parent);
    leaf = parent;
  }
  if (!handle_.done()) return false;
  if (std::exception_ptr thrown = handle_.promise().exception) {
    // Cleared so that the exception is thrown once; a later Tick just returns true.
    handle_.promise().exception = nullptr;
    std::rethrow_exception(thrown);
  }
  return true;
}

void Routine::RunToCompletion() {
  RoutineTick tick = Engine::Exists() ? CoreState().Tick() : RoutineTick{};
  tick.ignoreWaits = true;
  // Bounded so that a builder that never finishes cannot hang a load.
  for (int step = 0; step < 1'000'000; ++step)
    if (Tick(tick)) return;
}

Routine::ChildAwaiter Routine::operator co_await() && {
  ChildAwaiter awaiter{handle_};
  handle_ = {};
  return awaiter;
}

// Starts the child at once. If it finishes without suspending, returning false lets the parent
// continue with no wait at all.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  Handle started = child;
  // Ownership moves to the parent's promise; a handle left here would be destroyed a second time
  // by the awaiter's destructor.
  child = {};
  started.promise().parent = parent;
  // A child with no scene of its own inherits the parent's, so objects made in nested builder
  // steps reach the same scene.
  if (started.promise().targetScene == nullptr) started.promise().targetScene = parent.promise().targetScene;
  parent.promise().child = started;
  parent.promise().wait = MakeWait(RoutineWait::Kind::Child);
  parentHandle = parent;
  Resume(started);
  if (!started.done()) return true;  // resumed later by Tick, innermost routine first
  parent.promise().childException = started.promise().exception;
  parent.promise().child = {};
  started.destroy();
  return false;
}

void Routine::ChildAwaiter::await_resume() {
  // Null when an empty Routine was awaited, because await_ready then skipped await_suspend.
  if (!parentHandle) return;
  if (std::exception_ptr thrown = parentHandle.promise().childException) {
    parentHandle.promise().childException = nullptr;
    std::rethrow_exception(thrown);
  }
}

// Still holds a child only if await_suspend never took it over.
Routine::ChildAwaiter::~ChildAwaiter() { DestroyChain(child); }

void NextFrame::await_suspend(Routine::Handle handle) const {
  handle.promise().wait = MakeWait(RoutineWait::Kind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
  handle.promise().wait = MakeWait(RoutineWait::Kind::EndOfFrame);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
  RoutineWait wait = MakeWait(RoutineWait::Kind::ScaledTime);
  wait.until = (Engine::Exists() ? CoreState().now : 0.0) + static_cast<double>(seconds);
  handle.promise().wait = std::move(wait);
}

void WaitRealtime::await_suspend(Routine::Handle handle) const {
  RoutineWait wait = MakeWait(RoutineWait::Kind::RealTime);
  wait.until = (Engine::Exists() ? CoreState().RealNow() : 0.0) + static_cast<double>(seconds);
  handle.promise().wait = std::move(wait);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
  RoutineWait wait = MakeWait(RoutineWait::Kind::Predicate);
  wait.ready = predicate;
  handle.promise().wait = std::move(wait);
}

void WaitWhile::await_suspend(Routine::Handle handle) const {
  RoutineWait wait = MakeWait(RoutineWait::Kind::Predicate);
  // Stored inverted, so that Ready needs just one predicate kind for both waits.
  wait.ready = [p = predicate] { return !p(); };
  handle.promise().wait = std::move(wait);
}

void OperationAwaiter::await_suspend(Routine::Handle handle) const {
  RoutineWait wait = MakeWait(RoutineWait::Kind::Operation);
  wait.operation = operation;
  handle.promise().wait = std::move(wait);
}

}  // namespace platform
