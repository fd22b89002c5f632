// The routines the player loop resumes, each optionally owned by a component.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;

class RoutineScheduler {
 public:
  // Runs the routine until its first wait and keeps it if it has not finished.
  RoutineHandle Start(Component* owner, Routine routine);
  // Stops the routine if `owner` owns it (null: any owner).
  void Stop(RoutineHandle handle, const Component* owner = nullptr);
  void StopAll(Component* owner);
  // Resumes every routine whose wait is over (normal or end-of-frame pass).
  void Poll(bool endOfFrame);
  // Drops every routine (engine shutdown).
  void Clear();
  size_t Count() const;

 private:
  struct Task {
    uint64_t id = 0;
    Routine routine;
    Component* owner = nullptr;
    bool running = false;
    bool finished = false;
  };
  // Resumes once; returns false once the task is over.
  bool Run(Task& task, const RoutineTick& tick);
  void Finish(Task& task);
  void Sweep();

  std::vector<std::unique_ptr<Task>> tasks_;
  uint64_t nextId_ = 1;
  int depth_ = 0;
  bool needsSweep_ = false;
};

}  // namespace platform
