#pragma once
// The ranges a car record's applied values must keep. A typed value outside them is refused
// (the panels show the old value back); a record applied to a car (at spawn, from a build
// code or a network copy) is brought into them first: out of range is clamped and logged,
// a value that is not a finite number takes the car's default.
#include <cstdint>
#include <string>
#include <vector>

#include "cars/DefaultCarsElements.h"
#include "foundation/GameData.h"

namespace TeamplateGame {

struct CarLimits {
  static constexpr int32_t kMinMass = 1;         // kg
  static constexpr int32_t kMaxMass = 20000;     // kg, a heavy truck
  static constexpr int32_t kMaxSpeed = 500;      // km/h
  static constexpr int32_t kMaxTorque = 5000;    // N m
  static constexpr int32_t kMaxBrake = 20000;    // N m per wheel
  static constexpr int32_t kBodyTextures = 6;    // 0 the model's own, 1..5 liveries
  static constexpr int32_t kRimStyles = 21;      // Rim_{w}_00..20
  static constexpr int32_t kTireTextures = 9;    // Tires/0..8
  static constexpr int32_t kBrakeTextures = 10;  // Brakes/0..9
  static constexpr int32_t kMaxTireProfile = 100;
  static constexpr int32_t kDrivetrainModes = 4;  // front, rear, all, biased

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
