#pragma once
// The car grows heavier in the water: 1000 kg more from its entry to its exit. The water events
// are game-wide, so each car acts only on its own sensor's entry and exit, only while it is the
// local player's, and undoes exactly what it added.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class VehicleController;
}

namespace TeamplateGame {

class CheckEnterWater;

class EffectCarInWater : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(EffectCarInWater)

  static constexpr float kAddedMass = 1000.0f;  // kg

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Whether the water's mass is on the car now.
  bool MassAdded() const { return added_; }

 private:
  void OnEnterWater();
  void OnExitWater();
  CheckEnterWater* OwnSensor() const;

  platform::Ref<platform::VehicleController> controller_;
  bool added_ = false;
  int enterId_ = 0, exitId_ = 0;
};

}  // namespace TeamplateGame
