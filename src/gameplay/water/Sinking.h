#pragma once
// The sinking probe of any object: every rendered frame it looks straight up (its own up
// axis); while the water surface is overhead it counts up, and once it has seen the surface
// anything overhead (a bridge, a rock) keeps it counting until the view up is clear. Clear, it
// counts back down to 0. Past timeSinking the object has sunk. SinkingCar adds the car's
// ownership, body and panel; this plain form is for other objects and touches no body.
#include <cstdint>

#include "foundation/GameConstant.h"
#include "gameplay/water/SinkProbe.h"
#include "platform/core/Component.h"

namespace TeamplateGame {

class Sinking : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(Sinking)

  bool IsSinkingInWater = false;
  float timeCout = 0.0f;  // counter units under water (60 per second of game time)
  int timeSinking = GameConstant::SinkingValue;
  float referenceRate = SinkProbe::kSinkingReferenceRate;  // units per second of game time

  int WaterLayer() const { return waterLayer; }
  void WaterLayer(int layer) { waterLayer = layer; }
  // The frame on which the counter last ran past timeSinking (-1: never).
  int64_t SunkFrame() const { return sunkFrame_; }

  void Update() override;

 protected:
  // Looks up and moves the counter; true when it ran past timeSinking (and was reset to 0).
  // `gaugeAlways`: the gauge follows every change, not only the counting up.
  bool Count(bool gaugeAlways);

  int waterLayer = -1;

 private:
  int64_t sunkFrame_ = -1;
};

}  // namespace TeamplateGame
