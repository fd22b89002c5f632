/*
 * Moves the reported amount towards the pressed state on each Update; at the default sensitivity
 * of 2 a gradual press takes half a second, and clamping prevents overshoot.
 */
#include "platform/vehiclecontrols/VehiclePressable.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {

void VehiclePressable::OnDisable() {
  pressed_ = false;
  amount_ = 0.0f;
}

void VehiclePressable::Update() {
  const float target = pressed_ ? 1.0f : 0.0f;
  if (!gradualChange) {
    amount_ = target;
    return;
  }
  const float step = sensitivity * Time::UnscaledDeltaTime();  // a paused game still shows the pedal
  amount_ = amount_ < target ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
}

}  // namespace platform
