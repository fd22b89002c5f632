#pragma once
// The ranges a car record's applied values must keep. A typed value outside them is refused
// (the panels show the old value back); a record applied to a car (at spawn, from a build
// code or a network copy) is brought into them first: out of range is clamped and logged,
// a value that is not a finite number takes the car's default.
#include <cstdint>
#include <string>
#include <vector>

#include "cars/CarValueLimits.h"
#include "cars/DefaultCarsElements.h"
#include "foundation/GameData.h"

namespace TeamplateGame {

// Short names for the limits of CarValueLimits.h, where the garage, the build codes and the
// panels read them.
struct CarLimits {
  static constexpr int32_t kMinMass = CarValueLimits::kMass.min;  // kg
  static constexpr int32_t kMaxMass = CarValueLimits::kMass.max;
  static constexpr int32_t kMaxSpeed = CarValueLimits::kMaxSpeed.max;    // km/h
  static constexpr int32_t kMaxTorque = CarValueLimits::kMaxTorque.max;  // N m
  static constexpr int32_t kMaxBrake = CarValueLimits::kMaxBrake.max;    // N m per wheel
  static constexpr int32_t kBodyTextures = CarValueLimits::kBodyTexture.max + 1;
  static constexpr int32_t kRimStyles = CarValueLimits::kRimType.max + 1;
  static constexpr int32_t kTireTextures = CarValueLimits::kTireTexture.max + 1;
  static constexpr int32_t kBrakeTextures = CarValueLimits::kBrakeTexture.max + 1;
  static constexpr int32_t kMaxTireProfile = CarValueLimits::kTireProfile.max;
  static constexpr int32_t kDrivetrainModes = CarValueLimits::kDrivetrainMode.max + 1;

  // Whether a typed value may be written (finite, in range).
  static bool MassAllowed(double kg) { return InRange(kg, kMinMass, kMaxMass); }
  static bool SpeedAllowed(double kmh) { return InRange(kmh, 0, kMaxSpeed); }
  static bool TorqueAllowed(double nm) { return InRange(nm, 0, kMaxTorque); }
  static bool BrakeAllowed(double nm) { return InRange(nm, 0, kMaxBrake); }

  static bool InRange(double value, double lo, double hi) { return value >= lo && value <= hi; }
};

// Brings every applied field of `record` into its range: the limits above, the car's wheel-slider
// limits for the wheel geometry, 0..1 for colours and gloss. A non-finite value takes the field's
// value in `defaults`. Returns one line per field changed ("mass 0 -> 1"), each also logged
// under `car`. A suspension distance of 0 stays (it is applied as the minimum travel).
std::vector<std::string> ClampCarData(GameData::CarData& record, const DefaultCarElemnet& defaults);

}  // namespace TeamplateGame
