// Handing a worker thread's result to the main thread.
//
// A worker keeps the queue it was given (MainThread::Queue()) and posts a function to it;
// the engine runs posted functions in order at the start of its next frame, before input.
// Posting after the engine has gone is harmless: the queue outlives it and drops the work.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/EngineObject.h"

namespace platform {

class MainThreadQueue {
 public:
  // Any thread. Dropped if the engine that drained this queue has been destroyed.
  void Post(std::function<void()> work);
  // Main thread: runs what was posted so far (work posted meanwhile waits for the next call).
  void RunPending();
  // Stops accepting work and drops what is waiting (the engine is going away).
  void Close();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  bool closed_ = false;
};

class MainThread {
 public:
  // The current engine's queue (created on first use), for a worker to hold on to.
  static std::shared_ptr<MainThreadQueue> Queue();
  // Shorthand for Queue()->Post(work), on the main thread before handing work out.
  static void Post(std::function<void()> work);
  // The same, bound to a component: dropped unrun if it is destroyed before the work's turn.
  // (A worker posting later gets BindToOwner(owner, work) from the main thread instead.)
  static void Post(EngineObject& owner, std::function<void()> work);
};

}  // namespace platform
