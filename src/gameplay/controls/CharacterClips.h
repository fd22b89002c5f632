#pragma once
// Plays the on-foot character's clips from its motor's state: idle, walk, run, jump, fall and
// swim, switching only when the state changes. Another player's character plays them from its
// owner's streamed walk state.
#include <string>

#include "platform/core/Component.h"

namespace TeamplateGame {

class CharacterClips : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CharacterClips)
  float runSpeed = 3.5f;  // m/s over the ground from which the run clip plays

  void Update() override;
  // The clip for a motor state.
  static const char* ClipFor(bool grounded, bool inWater, float verticalSpeed, float groundSpeed,
                             float runFrom);

 private:
  std::string playing_;
};

}  // namespace TeamplateGame
