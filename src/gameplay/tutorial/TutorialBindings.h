#pragma once
// When the tutorial steps show: in the first challenge level and in free play, each step the
// first time its moment comes, one box at a time (content/tutorial.json, in this order):
// driving at the start, water at the first entry, sinking when the count first runs, the rope
// when the rope button first shows, on foot when the player first gets out, and air when the
// player first goes under on foot.
#include "platform/core/Component.h"

namespace TeamplateGame {

enum TutorialStep {
  kTutorialDrive = 0,
  kTutorialWater = 1,
  kTutorialSinking = 2,
  kTutorialRope = 3,
  kTutorialGetOut = 4,
  kTutorialAir = 5,
  kTutorialStepCount = 6,
};

class TutorialBindings : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(TutorialBindings)

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Whether this level teaches: the first challenge level or free play.
  static bool Teaches();

 private:
  bool Due(int step) const;
  bool entered_ = false;
  int enterId_ = 0;
};

}  // namespace TeamplateGame
