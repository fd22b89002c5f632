/*
 * Resumes routines from one list of tasks: a new one runs at once up to its first wait, and later
 * passes resume the rest. Stopping only marks a task finished; Start and Poll drop the finished
 * entries once neither is on the stack any more. That delay lets routines start or stop others
 * while the list is being walked.
 */
#include "platform/core/internal/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/internal/EngineImpl.h"

namespace platform {

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto created = std::make_unique<Task>();
  Task& task = *created;
  task.id = nextId_++;
  task.routine = std::move(routine);
  task.owner = owner;
  if (owner != nullptr) ++owner->routineCount_;
  // Each Task sits behind its own pointer, so `task` stays valid when the routine starts others
  // and this vector grows.
  tasks_.push_back(std::move(created));
  const RoutineHandle handle{task.id};
  ++depth_;
  Run(task, CoreState().Tick());
  --depth_;
  if (depth_ == 0 && needsSweep_) Sweep();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* owner) {
  for (const auto& task : tasks_) {
    if (task->id == handle.id) {
      if (owner == nullptr || task->owner == owner) Finish(*task);
      return;
    }
  }
}

void RoutineScheduler::StopAll(Component* owner) {
  if (owner == nullptr || owner->routineCount_ == 0) return;
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Task& task = *tasks_[i];
    if (task.owner == owner && !task.finished) Finish(task);
  }
}

void RoutineScheduler::Poll(bool endOfFrame) {
  RoutineTick tick = CoreState().Tick();
  tick.endOfFrame = endOfFrame;
  ++depth_;
  // The count is fixed first: routines started during this pass have already run to their first
  // wait and are next looked at in the following pass.
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    Task& task = *tasks_[i];
    if (!task.finished && !task.running) Run(task, tick);
  }
  --depth_;
  if (depth_ == 0 && needsSweep_) Sweep();
}

void RoutineScheduler::Clear() {
  for (size_t i = 0; i < tasks_.size(); ++i) Finish(*tasks_[i]);
  Sweep();
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; }));
}

bool RoutineScheduler::Run(Task& task, const RoutineTick& tick) {
  bool done = false;
  task.running = true;
  try {
    done = task.routine.Tick(tick);
  } catch (const std::exception& e) {
    Log::Error("routine of {} threw: {}", task.owner ? task.owner->gameObject().Name() : "the engine",
               e.what());
    done = true;
  } catch (...) {
    Log::Error("routine of {} threw a non-standard exception",
               task.owner ? task.owner->gameObject().Name() : "the engine");
    done = true;
  }
  task.running = false;
  // Covers a routine stopped from inside its own Tick: `running` is false now, so this second
  // Finish frees it.
  if (done || task.finished) Finish(task);
  return !task.finished;
}

void RoutineScheduler::Finish(Task& task) {
  if (!task.finished) {
    task.finished = true;
    // Reached once per task, so the owner's count drops by exactly the one that Start added.
    if (task.owner != nullptr) --task.owner->routineCount_;
    task.owner = nullptr;
    needsSweep_ = true;
  }
  // A routine that stops itself (or its owner) is destroyed once it has suspended.
  if (!task.running) task.routine = Routine{};
}

void RoutineScheduler::Sweep() {
  needsSweep_ = false;
  tasks_.erase(
      std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->finished && !t->running; }),
      tasks_.end());
}

}  // namespace platform
