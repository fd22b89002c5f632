#pragma once
// Conversions between decibels and linear gain used by every mixer path.
#include <cmath>

namespace platform {

// At or below this attenuation a path is silent (gain exactly 0).
inline constexpr float kSilenceDb = -80.0f;

// 0 dB is a gain of exactly 1, -20 dB is 0.1, kSilenceDb and below is 0.
inline float DbToGain(float db) {
  if (!(db > kSilenceDb)) return 0.0f;  // also catches NaN
  if (db == 0.0f) return 1.0f;
  return std::pow(10.0f, db / 20.0f);
}

// Inverse of DbToGain; a gain of 0 (or below) reads as kSilenceDb.
inline float GainToDb(float gain) {
  if (!(gain > 0.0f)) return kSilenceDb;
  float db = 20.0f * std::log10(gain);
  return db < kSilenceDb ? kSilenceDb : db;
}

}  // namespace platform
