/*
 * Copies the state of the car found on this object or a parent into smoke and flame amounts each
 * frame, then into whichever particle systems are set.
 */
#include "platform/vehicle/VehicleExhaust.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void VehicleExhaust::Update() {
  const VehicleController* car = gameObject().GetComponentInParent<VehicleController>();
  flame_ = previewFlames || (car && car->ExhaustFlameOn());
  // A running engine at zero load still smokes at 0.15; half load gives 0.575, about 14 particles
  // per second.
  smoke_ = car && car->engineRunning ? std::clamp(0.15f + 0.85f * car->Engine().Load(), 0.0f, 1.0f) : 0.0f;
  if (ParticleSystem* smoke = smokeParticles.Get()) {
    smoke->rateOverTime = smoke_ * kSmokeRate;
    smoke->emissionEnabled = smoke_ > 0.0f;
  }
  if (ParticleSystem* flame = flameParticles.Get()) {
    flame->rateOverTime = kFlameRate;
    flame->emissionEnabled = flame_;
  }
}

}  // namespace platform
