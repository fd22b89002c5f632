#pragma once
// The finish trigger of a challenge level. The first time the local player's car enters it
// in a run: the completion panel (with the next-level button while the map has a level
// left), the timer stopped (the game keeps running), the next level unlocked and saved.
#include "platform/core/Component.h"

namespace TeamplateGame {

class EndPoint : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(EndPoint)
  void OnTriggerEnter(platform::Collider& other) override;
  // Counts the finish; false when this run already counted it.
  bool Finish();
  bool Finished() const { return finished_; }

 private:
  bool finished_ = false;
};

}  // namespace TeamplateGame
