#pragma once
// On each tyre-smoke emitter of a car: tints the smoke with the smoke colour of that car's own
// record (a room's copy of another player's car keeps that player's colour), falling back to
// the current car's record for a car without one.
#include "foundation/Color.h"
#include "platform/core/Component.h"

namespace TeamplateGame {

class WheelAsphaltSmokeInit : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(WheelAsphaltSmokeInit)
  void Start() override { SetColorSmoke(); }
  // The car's own smoke colour.
  void SetColorSmoke();
  void SetColorSmoke(Color color);
};

}  // namespace TeamplateGame
