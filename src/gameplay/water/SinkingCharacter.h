#pragma once
// The on-foot character's air (on its SinkProbe node): it runs down while the water surface is
// overhead (with the same hysteresis as the car's probe), comes back up to timeSinking in the
// open, and at 0 the character has sunk and its panel shows. Only the local player's counts.
#include <cstdint>

#include "foundation/GameConstant.h"
#include "gameplay/water/SinkProbe.h"
#include "platform/core/Component.h"

namespace TeamplateGame {

class SinkingCharacter : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SinkingCharacter)

  bool IsSinkingInWater = false;
  float timeCount = float(GameConstant::SinkingValue);  // air left, in counter units
  int timeSinking = GameConstant::SinkingValue;
  int waterLayer = -1;
  float referenceRate = SinkProbe::kSinkingReferenceRate;

  void Awake() override;
  void Update() override;
};

}  // namespace TeamplateGame
