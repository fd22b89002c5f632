#pragma once
// Which bodies a trigger has pushed in the current physics step: every car has two body
// colliders, and a push acts on the car once per step however many of them overlap.
#include <vector>

namespace platform {
class Rigidbody;
}

namespace TeamplateGame {

class OncePerStep {
 public:
  // True the first time `body` is offered in this physics step.
  bool First(const platform::Rigidbody* body);

 private:
  int step_ = -1;
  std::vector<const platform::Rigidbody*> seen_;  // keeps its capacity from step to step
};

}  // namespace TeamplateGame
