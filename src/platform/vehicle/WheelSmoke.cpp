/*
 * Copies the parent wheel's slip into the emission in each Update, or zero without a wheel.
 */
#include "platform/vehicle/WheelSmoke.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

void WheelSmoke::Update() {
  const VehicleWheel* wheel = gameObject().GetComponentInParent<VehicleWheel>();
  emission_ = wheel ? wheel->SlipAmount() : 0.0f;
}

}  // namespace platform
