/*
 * Tells whether a body is new to the current physics step; the list is emptied lazily, by the
 * first call that finds a changed step count.
 */
#include "gameplay/water/OncePerStep.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace TeamplateGame {

bool OncePerStep::First(const platform::Rigidbody* body) {
  const int step = platform::Service<platform::PhysicsWorld>().StepCount();
  if (step != step_) {
    step_ = step;
    seen_.clear();
  }
  if (std::find(seen_.begin(), seen_.end(), body) != seen_.end()) return false;
  seen_.push_back(body);
  return true;
}

}  // namespace TeamplateGame
