#pragma once
// The wake of a car in water, on its WaterWake particle system: it starts spraying when the car
// enters the water and stops once the car slows to 0.5 km/h or less (checked every tenth
// frame); leaving the water alone does not stop it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class ParticleSystem;
class VehicleController;
}  // namespace platform

namespace TeamplateGame {

class CheckEnterWater;

class ActiveWaterTrailParticle : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(ActiveWaterTrailParticle)

  static constexpr float kStopSpeed = 0.5f;  // km/h

  platform::Ref<CheckEnterWater> checkEnterWater;  // the car's own sensor (set by the template)
  platform::Ref<platform::ParticleSystem> waterParticle;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  platform::Ref<platform::VehicleController> controller_;
  int enterId_ = 0;
};

}  // namespace TeamplateGame
