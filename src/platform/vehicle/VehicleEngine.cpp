#include "platform/vehicle/VehicleEngine.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float Smooth(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t * t * (3.0f - 2.0f * t);
}

}  // namespace

float VehicleEngine::CurveAt(float rpm) const {
  // Rises from 55 % at idle to the peak at 60 % of the rev range, falls to 75 % at the top.
  const float range = std::max(maxEngineRPM - minEngineRPM, 1.0f);
  const float x = (rpm - minEngineRPM) / range;
  if (x <= 0.0f) return 0.55f;
  if (x < 0.6f) return Smooth(0.55f, 1.0f, x / 0.6f);
  if (x < 1.0f) return Smooth(1.0f, 0.75f, (x - 0.6f) / 0.4f);
  return 0.75f;
}

float VehicleEngine::TorqueAt(float rpm, float throttle) const {
  return engineTorque * CurveAt(rpm) * std::clamp(throttle, 0.0f, 1.0f);
}

void VehicleEngine::Update(float dt, float throttle, float engagedRPM, float boost) {
  throttle = std::clamp(throttle, 0.0f, 1.0f);
  // The limiter cuts fuel near the top and gives it back a little lower down.
  if (revLimiter) {
    if (rpm_ >= maxEngineRPM * 0.99f)
      limiting_ = true;
    else if (rpm_ < maxEngineRPM * 0.94f)
      limiting_ = false;
  } else {
    limiting_ = false;
  }
  load_ = limiting_ ? 0.0f : throttle;

  const float freeRPM = minEngineRPM + load_ * (maxEngineRPM - minEngineRPM);
  const float target = engagedRPM >= 0.0f ? std::max(engagedRPM, minEngineRPM) : freeRPM;
  const float follow = std::clamp(dt / std::max(engineInertia, 1e-3f), 0.0f, 1.0f);
  rpm_ += (target - rpm_) * follow;
  if (!revLimiter) rpm_ = std::min(rpm_, maxEngineRPM * 1.1f);

  float torque = TorqueAt(rpm_, load_);
  if (useTurbo) {
    const float range = std::max(maxEngineRPM - minEngineRPM, 1.0f);
    const float demand = load_ * std::clamp((rpm_ - minEngineRPM) / range, 0.0f, 1.0f);
    turbo_ += (demand - turbo_) * std::clamp(dt * 1.5f, 0.0f, 1.0f);  // spools up in about a second
    torque *= 1.0f + turboTorqueGain * turbo_;
  } else {
    turbo_ = 0.0f;
  }
  nosLeft_ = std::min(nosLeft_, nosCapacity);
  nosActive_ = useNOS && boost > 0.05f && nosLeft_ > 0.0f && load_ > 0.0f;
  if (nosActive_) {
    nosLeft_ = std::max(0.0f, nosLeft_ - dt * boost);
    torque *= 1.0f + nosTorqueGain * std::clamp(boost, 0.0f, 1.0f);
  } else if (boost <= 0.05f) {
    nosLeft_ = std::min(nosCapacity, nosLeft_ + nosRefillRate * dt);
  }
  // Off throttle a closed clutch drags the car with the engine's own friction.
  // Only above idle: at idle the engine just ticks over and pulls nothing.
  if (engagedRPM >= 0.0f) {
    const float aboveIdle =
        std::clamp((rpm_ - minEngineRPM) / std::max(maxEngineRPM - minEngineRPM, 1.0f), 0.0f, 1.0f);
    torque -= engineTorque * 0.1f * (1.0f - load_) * aboveIdle;
  }
  outputTorque_ = torque;

  const float heatTarget = 15.0f + 85.0f * load_ * std::clamp(rpm_ / maxEngineRPM, 0.0f, 1.0f);
  heat_ += (heatTarget - heat_) * std::clamp(dt * 0.05f * engineHeatRate, 0.0f, 1.0f);
}

}  // namespace platform
