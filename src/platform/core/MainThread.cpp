/*
 * Carries functions from other threads to the main thread through a list guarded by a mutex.
 * Posting appends under the lock, a system in the engine's input phase drains the list, and
 * closing turns later posts into no-ops. The service, its system's lambda and callers of Queue()
 * share ownership, so a worker can still post once the service is gone.
 */
#include "platform/core/MainThread.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/core/CallbackOwner.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

// Lives as an engine service: drains the queue every frame and closes it with the engine.
struct MainThreadService {
  MainThreadService()
      : queue(std::make_shared<MainThreadQueue>()),
        system(Engine::Current().AddSystem(
            LoopPhase::Input, [q = queue] { q->RunPending(); }, kOrder)) {}
  ~MainThreadService() { queue->Close(); }
  MainThreadService(const MainThreadService&) = delete;
  MainThreadService& operator=(const MainThreadService&) = delete;

  static constexpr int kOrder = -1000;  // before the window's events and the input module
  std::shared_ptr<MainThreadQueue> queue;
  int system = 0;
};

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (!closed_) pending_.push_back(std::move(work));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> due;
  {
    // Taking the whole list under the lock lets the work run unlocked, so a function that posts
    // again neither deadlocks nor lengthens this pass.
    std::lock_guard lock(mutex_);
    due.swap(pending_);
  }
  for (auto& work : due) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Error("work posted to the main thread threw: {}", e.what());
    }
  }
}

void MainThreadQueue::Close() {
  std::vector<std::function<void()>> dropped;  // destroyed outside the lock
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(pending_);
}

std::shared_ptr<MainThreadQueue> MainThread::Queue() { return Service<MainThreadService>().queue; }

void MainThread::Post(std::function<void()> work) { Queue()->Post(std::move(work)); }

void MainThread::Post(EngineObject& owner, std::function<void()> work) {
  Queue()->Post(BindToOwner(owner, std::move(work)));
}

}  // namespace platform
