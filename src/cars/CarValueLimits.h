#pragma once
// The limits a car record's typed values must keep wherever a record comes from: the
// tuning page's fields, a spawn, a pasted build code, another player's car. Anything that
// checks or clamps a record reads its bounds from here, so the garage, the build codes and
// the panels can never disagree on what a valid car is.
#include <cstdint>
#include <optional>
#include <string_view>

namespace TeamplateGame::CarValueLimits {

// An inclusive range of a numeric record field.
template <class T>
struct Range {
  T min;
  T max;
  constexpr bool Contains(T value) const { return value >= min && value <= max; }
  constexpr T Clamp(T value) const { return value < min ? min : value > max ? max : value; }
};

// Typed on the tuning page: a rigid body needs a positive mass; the caps keep the physics
// stable (kg up to a heavy truck, km/h, engine N m, brake N m per wheel).
inline constexpr Range<int32_t> kMass{1, 20000};
inline constexpr Range<int32_t> kMaxSpeed{0, 500};
inline constexpr Range<int32_t> kMaxTorque{0, 5000};
inline constexpr Range<int32_t> kMaxBrake{0, 20000};

// Choices that index a list of the car: drivetrain modes, body textures (0 the model's own,
// 1..5 the liveries), rim styles, tire and brake textures, and the tire profile's shape-key
// weight (0..100).
inline constexpr Range<int32_t> kDrivetrainMode{0, 3};
inline constexpr Range<int32_t> kBodyTexture{0, 5};
inline constexpr Range<int32_t> kRimType{0, 20};
inline constexpr Range<int32_t> kTireTexture{0, 8};
inline constexpr Range<int32_t> kBrakeTexture{0, 9};
inline constexpr Range<int32_t> kTireProfile{0, 100};

// Fractions: colour channels, glossiness, the steering-helper strength and the gearbox
// thresholds all run 0..1.
inline constexpr Range<float> kUnit{0.0f, 1.0f};

// The longest text a car shows on one of its places, in code points.
inline constexpr std::size_t kMaxTextCodePoints = 64;

// The range of an integer field of CarData, by its stored name; nullopt for a field
// without one (indices and identity the game keeps itself).
constexpr std::optional<Range<int32_t>> IntRange(std::string_view field) {
  if (field == "mass") return kMass;
  if (field == "maxSpeed") return kMaxSpeed;
  if (field == "maxTorque") return kMaxTorque;
  if (field == "maxBreaK") return kMaxBrake;
  if (field == "DrivetrainMode") return kDrivetrainMode;
  if (field == "textuerIndex") return kBodyTexture;
  if (field == "rimType") return kRimType;
  if (field == "tireTextuerType") return kTireTexture;
  if (field == "brakeType") return kBrakeTexture;
  if (field == "sizeTireF" || field == "sizeTireB") return kTireProfile;
  return std::nullopt;
}

// The range of a float field of CarData, by its stored name; nullopt for the wheel
// geometry, whose limits are each car's own slider limits, and for fields with no bound.
constexpr std::optional<Range<float>> FloatRange(std::string_view field) {
  if (field == "reflectionBody" || field == "rimsReflection" || field == "stearingHelper" ||
      field == "shiftingThreshold" || field == "clutchThreshold")
    return kUnit;
  return std::nullopt;
}

}  // namespace TeamplateGame::CarValueLimits
