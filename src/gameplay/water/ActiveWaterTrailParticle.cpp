/*
 * Switches a wake's particle emission on at the car's water entry and off again in Update once the
 * car is slow. Speeding up again in the water does not restart it; that takes another entry event.
 */
#include "gameplay/water/ActiveWaterTrailParticle.h"

#include "gameplay/water/CheckEnterWater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

void ActiveWaterTrailParticle::Awake() {
  waterParticle = gameObject().GetComponent<platform::ParticleSystem>();
  controller_ = gameObject().GetComponentInParent<platform::VehicleController>();
  if (waterParticle) waterParticle->emissionEnabled = false;
}

void ActiveWaterTrailParticle::OnEnable() {
  // Every car's wake hears every entry; the car's own sensor says whether it is this one's.
  enterId_ = CheckEnterWater::EnterWater.Add(*this, [this] {
    // The sensor sets isEnteredWater before it raises EnterWater, so the flag is already true here
    // for the car that entered.
    if (waterParticle && checkEnterWater && checkEnterWater->isEnteredWater)
      waterParticle->emissionEnabled = true;
  });
}

void ActiveWaterTrailParticle::OnDisable() { CheckEnterWater::EnterWater.Remove(enterId_); }

void ActiveWaterTrailParticle::Update() {
  // At 60 frames a second this checks six times a second.
  if (platform::Time::FrameCount() % 10 != 0 || !waterParticle) return;
  const platform::VehicleController* car = controller_.Get();
  if (car && car->Speed() <= kStopSpeed) waterParticle->emissionEnabled = false;
}

}  // namespace TeamplateGame
