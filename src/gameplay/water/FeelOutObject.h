#pragma once
// An out-of-bounds trigger (the map's edges and the kill floor under it): the local player's
// car that enters it is put back on `transform` and held still for a second. A car has several
// colliders and is held inside for that second, so one entry resets it once.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class FeelOutObject : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(FeelOutObject)

  static constexpr double kHold = 1.0;  // seconds of game time a reset car is held
  // Raised when the player's car is put back.
  static inline platform::Event<> PutBack;

  platform::Ref<platform::GameObject> transform;  // where the car is put back (the ResetPoint)

  void OnTriggerEnter(platform::Collider& other) override;

 private:
  double lastReset_ = -1e9;  // game time of the last reset
};

}  // namespace TeamplateGame
