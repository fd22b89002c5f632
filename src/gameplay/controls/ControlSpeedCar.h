#pragma once
// Makes a car heavier while it is in water (2000 kg) and gives it back the mass it had when it
// went in once it leaves. Listens to the game-wide water events, but acts only for its own car
// while that car is the local player's. A car template carries this or the water-mass effect,
// never both.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class VehicleController;
}

namespace TeamplateGame {

class CheckEnterWater;

class ControlSpeedCar : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ControlSpeedCar)
  static constexpr float kMassInWater = 2000.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Applies the mass for the car's water state.
  void ChangrSpeed();

 private:
  void Exit();
  bool Mine() const;

  platform::Ref<platform::VehicleController> controller_;
  platform::Ref<CheckEnterWater> sensor_;
  float massAtEntry_ = 0.0f;
  bool heavy_ = false;
  int enterId_ = 0, exitId_ = 0;
};

}  // namespace TeamplateGame
