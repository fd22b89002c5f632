#pragma once
// Unlocks one achievement, by its place in the provided achievements' list, when a scene
// binding calls UnlockAchivement.
#include "foundation/SingleInstance.h"

namespace TeamplateGame {

class AchievementController : public SingleInstance<AchievementController> {
 public:
  TIDECROSS_CLONEABLE(AchievementController)

  int count = 0;  // the achievement's place in the list

  void UnlockAchivement();
};

}  // namespace TeamplateGame
