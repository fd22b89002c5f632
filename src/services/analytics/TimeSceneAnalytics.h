#pragma once
// Panel timing under the active scene's name: shown records the start, hidden names the
// active scene and records the end. Nothing sends the duration event built from them.
#include "foundation/TimeDuration.h"

namespace TeamplateGame {

class TimeSceneAnalytics : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(TimeSceneAnalytics)

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace TeamplateGame
