/*
 * Brings a car record into range field by field, writing corrections straight into the caller's
 * record. ClampCarData picks the bounds and the fallback for a field and hands them to a local
 * Clamper, which corrects the value, logs the change and collects a line describing it. Integer
 * fields and fractions use fixed limits, while wheel geometry reads minimum and maximum pairs from
 * the car's own slider limits. The collected lines are moved out to the caller at the end, so an
 * empty result means nothing had to change.
 */
#include "cars/CarLimits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace TeamplateGame {
namespace {

// Collects the changes ClampCarData makes to one record.
class Clamper {
 public:
  explicit Clamper(const std::string& car) : car_(car) {}

  // The finite test comes first because ordered comparisons with NaN are false, so the range test
  // alone would let NaN through. Infinity also takes the fallback instead of the nearest bound. In
  // a range of 0..1, 1.5 becomes 1. The fallback is written as given, without a range check of its
  // own.
  void Float(const char* field, float& value, float lo, float hi, float fallback) {
    if (!std::isfinite(value))
      Change(field, value, fallback);
    else if (value < lo || value > hi)
      Change(field, value, std::clamp(value, lo, hi));
  }
  void Int(const char* field, int32_t& value, int32_t lo, int32_t hi) {
    if (value < lo || value > hi) {
      const int32_t clamped = std::clamp(value, lo, hi);
      Note(fmt::format("{} {} -> {}", field, value, clamped));
      value = clamped;
    }
  }
  void Colour(const char* field, Color& value, const Color& fallback) {
    // The four channels are checked separately, so one bad colour can add up to four lines, all
    // under the same field name.
    float* parts[] = {&value.r, &value.g, &value.b, &value.a};
    const float defaults[] = {fallback.r, fallback.g, fallback.b, fallback.a};
    for (int i = 0; i < 4; ++i) Float(field, *parts[i], 0.0f, 1.0f, defaults[i]);
  }
  std::vector<std::string> Take() { return std::move(changes_); }

 private:
  void Change(const char* field, float& value, float now) {
    Note(fmt::format("{} {} -> {}", field, value, now));
    value = now;
  }
  void Note(std::string line) {
    // Logged before the string is moved into the list, since its text cannot be relied on
    // afterwards.
    platform::Log::Warning("Car record '{}': {} (out of range)", car_, line);
    changes_.push_back(std::move(line));
  }
  // A reference, not a copy: the name must outlive the Clamper.
  const std::string& car_;
  std::vector<std::string> changes_;
};

}  // namespace

std::vector<std::string> ClampCarData(GameData::CarData& r, const DefaultCarElemnet& defaults) {
  const GameData::CarData& d = defaults.CarData;
  const WheelSliderLimits& s = defaults.sliders;
  Clamper c(defaults.name);
  c.Colour("fullCarColor", r.fullCarColor, d.fullCarColor);
  c.Colour("glassColor", r.glassColor, d.glassColor);
  c.Colour("headLightColor", r.headLightColor, d.headLightColor);
  c.Colour("colorSmoke", r.colorSmoke, d.colorSmoke);
  c.Colour("rimsColor", r.rimsColor, d.rimsColor);
  c.Float("reflectionBody", r.reflectionBody, 0.0f, 1.0f, d.reflectionBody);
  c.Float("rimsReflection", r.rimsReflection, 0.0f, 1.0f, d.rimsReflection);
  c.Int("textuerIndex", r.textuerIndex, 0, CarLimits::kBodyTextures - 1);
  // Each row's value refers into the record, so clamping a row changes the record itself. Slider
  // limits lie in pairs: slider 2 takes its minimum from s[2] and its maximum from s[3]. Rows
  // marked fromZero use 0 as the minimum instead of s[8], so a distance from 0 up to s[9] passes
  // unchanged.
  const struct {
    const char* field;
    float& value;
    float fallback;
    int slider;  // position of the minimum in the slider limits
    bool fromZero = false;
  } wheels[] = {
      {"sizeWheelF", r.sizeWheelF, d.sizeWheelF, 0},
      {"sizeWheelB", r.sizeWheelB, d.sizeWheelB, 0},
      {"wheelWidthF", r.wheelWidthF, d.wheelWidthF, 2},
      {"wheelWidthB", r.wheelWidthB, d.wheelWidthB, 2},
      {"trackWidthF", r.trackWidthF, d.trackWidthF, 4},
      {"trackWidthB", r.trackWidthB, d.trackWidthB, 4},
      {"wheelCamperF", r.wheelCamperF, d.wheelCamperF, 6},
      {"wheelCamperB", r.wheelCamperB, d.wheelCamperB, 6},
      {"frontSuSpentionDistance", r.frontSuSpentionDistance, d.frontSuSpentionDistance, 8, true},
      {"backSuspentionDistance", r.backSuspentionDistance, d.backSuspentionDistance, 8, true},
      {"frontSuspentionSpringForce", r.frontSuspentionSpringForce, d.frontSuspentionSpringForce, 10},
      {"backSuspentionSpringForce", r.backSuspentionSpringForce, d.backSuspentionSpringForce, 10},
      {"frontSuspentionSpringDamp", r.frontSuspentionSpringDamp, d.frontSuspentionSpringDamp, 12},
      {"backSuspentionSpringDamp", r.backSuspentionSpringDamp, d.backSuspentionSpringDamp, 12},
  };
  for (const auto& w : wheels)
    c.Float(w.field, w.value, w.fromZero ? 0.0f : s[w.slider], s[w.slider + 1], w.fallback);
  c.Int("sizeTireF", r.sizeTireF, 0, CarLimits::kMaxTireProfile);
  c.Int("sizeTireB", r.sizeTireB, 0, CarLimits::kMaxTireProfile);
  c.Int("rimType", r.rimType, 0, CarLimits::kRimStyles - 1);
  c.Int("brakeType", r.brakeType, 0, CarLimits::kBrakeTextures - 1);
  c.Int("tireTextuerType", r.tireTextuerType, 0, CarLimits::kTireTextures - 1);
  c.Float("stearingHelper", r.stearingHelper, 0.0f, 1.0f, d.stearingHelper);
  c.Int("maxSpeed", r.maxSpeed, 0, CarLimits::kMaxSpeed);
  c.Int("maxTorque", r.maxTorque, 0, CarLimits::kMaxTorque);
  c.Int("maxBreaK", r.maxBreaK, 0, CarLimits::kMaxBrake);
  c.Int("mass", r.mass, CarLimits::kMinMass, CarLimits::kMaxMass);
  c.Int("DrivetrainMode", r.DrivetrainMode, 0, CarLimits::kDrivetrainModes - 1);
  c.Float("shiftingThreshold", r.shiftingThreshold, 0.0f, 1.0f, d.shiftingThreshold);
  c.Float("clutchThreshold", r.clutchThreshold, 0.0f, 1.0f, d.clutchThreshold);
  return c.Take();
}

}  // namespace TeamplateGame
