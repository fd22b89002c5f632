/*
 * Turns a wheel's slip into particle rate and colour every frame, preferring the assigned wheel
 * over one found on this object or its parents; with neither, emission stops.
 */
#include "platform/vehicle/WheelSmoke.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/VehicleWheel.h"

namespace platform {

void WheelSmoke::Update() {
  const VehicleWheel* source = wheel.Get();
  if (source == nullptr) source = gameObject().GetComponentInParent<VehicleWheel>();
  emission_ = source ? source->SlipAmount() : 0.0f;
  if (auto* particles = gameObject().GetComponent<ParticleSystem>()) {
    particles->rateOverTime = emission_ * kMaxRate;
    particles->emissionEnabled = emission_ > 0.0f;
    particles->StartColor(color_);
  }
}

}  // namespace platform
