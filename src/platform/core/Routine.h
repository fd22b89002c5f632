// Routines: C++20 coroutines resumed by the player loop.
//
//   Routine Blink(Renderer* r) {
//     while (true) { r->Enabled(!r->Enabled()); co_await WaitSeconds{0.5f}; }
//   }
//   component->StartCoroutine(Blink(renderer));
//
// A routine runs at once until its first co_await; after that the loop resumes it. Every wait
// lasts at least until the next frame. Awaiting another Routine runs it as a child: the caller
// goes on, in the same frame, once the child has finished.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/AsyncOperation.h"

namespace platform {

class Scene;

// Identifies a started routine, for StopCoroutine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Predicate, Child, Operation };
  Kind kind = Kind::None;
  int64_t frame = 0;          // frame in which the routine suspended
  bool inEndOfFrame = false;  // suspended during the end-of-frame pass
  double until = 0.0;         // scaled or real seconds to reach
  std::function<bool()> ready;
  std::shared_ptr<AsyncOperation> operation;
};

// The moment at which the loop checks waits.
struct RoutineTick {
  int64_t frame = 0;
  bool endOfFrame = false;
  double scaledNow = 0.0;
  double realNow = 0.0;
  bool ignoreWaits = false;  // run straight through (synchronous scene loads)
};

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    RoutineWait wait;
    std::coroutine_handle<promise_type> child;   // owned while awaited
    std::coroutine_handle<promise_type> parent;  // set while this is a child
    std::exception_ptr exception;                // thrown out of this routine's body
    std::exception_ptr childException;           // rethrown where the child was awaited
    Scene* targetScene = nullptr;                // scene that new objects go to (scene builders)
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  // True once the body has returned (or thrown).
  bool Done() const;

  // Resumes the innermost waiting routine if its wait is over; true once this routine has
  // finished. An exception thrown out of the routine is rethrown here.
  bool Tick(const RoutineTick& tick);
  // Runs every step at once, ignoring waits (a bounded number of steps).
  void RunToCompletion();
  // New objects created while this routine runs go to this scene.
  void TargetScene(Scene* scene);

  // Awaiting a Routine runs it as a child.
  struct ChildAwaiter {
    Handle child;
    Handle parentHandle;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume();
    ~ChildAwaiter();
  };
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

// Resumes in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes at the end of the frame (after rendering and the end-of-frame systems).
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits scaled seconds: held while the time scale is 0.
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits real seconds on the engine's clock, whatever the time scale.
struct WaitRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits until the predicate holds (checked once a frame).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits while the predicate holds (checked once a frame).
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};

// Waits for an asynchronous operation: `co_await op;` with a shared_ptr<AsyncOperation>.
struct OperationAwaiter {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept { return !operation || operation->isDone; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
};
inline OperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
  return OperationAwaiter{std::move(operation)};
}

}  // namespace platform
