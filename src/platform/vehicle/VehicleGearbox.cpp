/*
 * Spaces the gears over the car's speed range and runs shifts as timed changes. Configure fills
 * the ratio and speed tables the automatic logic relies on. Manual requests and Update both go
 * through Begin, which only stores the target; Update counts the delay down and then makes it
 * current. Force skips that delay.
 */
#include "platform/vehicle/VehicleGearbox.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kTwoPi = 6.28318530718f;
}

void VehicleGearbox::Configure(float maxSpeedKmh, float maxEngineRPM, float wheelRadius) {
  const int n = std::max(totalGears, 1);
  ratios_.assign(n, 1.0f);
  topSpeeds_.assign(n, 0.0f);
  const float engineOmega = maxEngineRPM * kTwoPi / 60.0f;
  for (int i = 0; i < n; ++i) {
    // The exponent below 1 puts the gears closer together towards the top. With six gears and a
    // 200 km/h car, first tops out near 75 km/h and sixth at 220.
    const float top = std::max(maxSpeedKmh, 10.0f) * 1.1f * std::pow(float(i + 1) / n, 0.6f);
    topSpeeds_[i] = top;
    ratios_[i] = engineOmega * wheelRadius / (top / 3.6f);
  }
  gear_ = std::clamp(gear_, 0, n - 1);
}

float VehicleGearbox::Ratio(int gear) const {
  if (ratios_.empty()) return 1.0f;
  return ratios_[std::clamp(gear, 0, Gears() - 1)];
}

float VehicleGearbox::TopSpeedKmh(int gear) const {
  if (topSpeeds_.empty()) return 0.0f;
  return topSpeeds_[std::clamp(gear, 0, Gears() - 1)];
}

float VehicleGearbox::EngagedRatio() const {
  if (neutral_ || changing_) return 0.0f;
  return direction_ < 0 ? -Ratio(0) : Ratio(gear_);
}

// gear_ and direction_ keep their old values until the delay ends, while EngagedRatio already
// returns 0.
void VehicleGearbox::Begin(int gear, int direction) {
  pendingGear_ = std::clamp(gear, 0, std::max(Gears() - 1, 0));
  pendingDirection_ = direction;
  changing_ = true;
  shiftTimer_ = gearShiftingDelay;
  clutch_ = 0.0f;
}

void VehicleGearbox::ShiftUp() {
  if (changing_) return;
  if (direction_ < 0)
    Begin(0, 1);
  else if (gear_ < Gears() - 1)
    Begin(gear_ + 1, 1);
}

void VehicleGearbox::ShiftDown() {
  if (changing_) return;
  if (direction_ > 0 && gear_ > 0)
    Begin(gear_ - 1, 1);
  else if (direction_ > 0 && canGoReverse)
    Begin(0, -1);
}

void VehicleGearbox::ShiftToReverse() {
  if (!changing_ && direction_ > 0) Begin(0, -1);
}

// Asking for the gear already engaged still runs a full shift, with its torque cut.
void VehicleGearbox::ShiftTo(int gear) {
  if (!changing_) Begin(gear, 1);
}

// Overwrites the pending values too and drops a shift in progress, so no later step can bring the
// old target back.
void VehicleGearbox::Force(int gear, int direction) {
  gear_ = pendingGear_ = std::clamp(gear, 0, std::max(Gears() - 1, 0));
  direction_ = pendingDirection_ = direction < 0 ? -1 : 1;
  changing_ = false;
  clutch_ = 1.0f;
}

void VehicleGearbox::Update(float dt, float engineRPM, float forwardSpeedKmh, float throttle, float brake,
                            float maxEngineRPM) {
  if (changing_) {
    shiftTimer_ -= dt;
    if (shiftTimer_ <= 1e-4f) {  // float steps must not add a whole extra step
      changing_ = false;
      gear_ = pendingGear_;
      direction_ = pendingDirection_;
    }
    return;
  }
  clutch_ = std::min(1.0f, clutch_ + dt / std::max(clutchInertia, 1e-3f));
  if (!automaticGear || neutral_) return;

  // Stopped with the brake held: go into reverse (and back out with the throttle).
  const bool stopped = std::fabs(forwardSpeedKmh) < 4.0f;
  if (canGoReverse && stopped && direction_ > 0 && brake > 0.1f && throttle < 0.1f) {
    reverseHold_ += dt;
    if (reverseHold_ > 0.3f) Begin(0, -1);
    return;
  }
  reverseHold_ = 0.0f;
  if (direction_ < 0) {
    if (stopped && throttle > 0.1f && brake < 0.1f) Begin(0, 1);
    return;
  }
  const float upRPM = maxEngineRPM * gearShiftingThreshold;
  if (engineRPM >= upRPM && gear_ < Gears() - 1 && throttle > 0.1f && forwardSpeedKmh > 0.0f) {
    // Only when the wheels, not just the engine, reach the shift point (no shifting on wheel spin).
    if (forwardSpeedKmh >= TopSpeedKmh(gear_) * gearShiftingThreshold * 0.9f) Begin(gear_ + 1, 1);
    // Past the shift point the step ends even without an upshift, so spinning wheels at low road
    // speed don't cause a downshift either.
    return;
  }
  if (gear_ > 0) {
    const float wheelRPMInLower = forwardSpeedKmh / TopSpeedKmh(gear_ - 1) * maxEngineRPM;
    // Kept well below the upshift speed so the box doesn't hunt. At the default threshold, gear 0
    // is left from 76.5 % of its top speed, but gear 1 drops back only below 59.5 % of that same
    // speed.
    if (wheelRPMInLower < upRPM * 0.7f) Begin(gear_ - 1, 1);
  }
}

}  // namespace platform
