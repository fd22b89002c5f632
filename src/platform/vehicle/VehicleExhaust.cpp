/*
 * Reads the parent controller afresh in each Update; without one the smoke is zero and only the
 * preview lights the flame.
 */
#include "platform/vehicle/VehicleExhaust.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace platform {

void VehicleExhaust::Update() {
  const VehicleController* car = gameObject().GetComponentInParent<VehicleController>();
  flame_ = previewFlames || (car && car->ExhaustFlameOn());
  // Idling still smokes at 0.15; half load gives 0.575.
  smoke_ = car && car->engineRunning ? std::clamp(0.15f + 0.85f * car->Engine().Load(), 0.0f, 1.0f) : 0.0f;
}

}  // namespace platform
