// The game's random numbers: one seedable generator for the main thread.
#pragma once

#include <cstdint>

namespace platform {

class Random {
 public:
  // An integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A float in [min, max] (both ends included).
  static float Range(float min, float max);
  // A float in [0, 1].
  static float Value();
  // Restarts the sequence; the same seed gives the same numbers.
  static void Seed(uint32_t seed);
};

}  // namespace platform
