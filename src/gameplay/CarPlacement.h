#pragma once
// On every playable car: puts it back on a spawn point. A slow car is moved at once; a
// restart after sinking moves it at any speed and holds it kinematic for one second of game
// time (a paused game holds it longer), so it lands still.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Transform;
}

namespace TeamplateGame {

class CarPlacement : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CarPlacement)

  // Below this speed (the vehicle controller's km/h) a reset is allowed.
  static constexpr float kResetSpeed = 5.0f;

  // Moves the car to `target` when it is slower than kResetSpeed and not held kinematic;
  // returns whether it moved. A move asks for an interstitial.
  bool ResetCar(const platform::Transform& target);
  // Moves the car to `target` at any speed and holds it kinematic for a second.
  void ResetMoveCarCar(const platform::Transform& target);
  // Waits `seconds` of game time, then releases the body.
  platform::Routine DeActiveRigid(float seconds);

 private:
  void PlaceAt(const platform::Transform& target);
  static void ShowInterstitial();
};

}  // namespace TeamplateGame
