/*
 * Draws integers and floats from one shared Mersenne Twister, which is seeded from the system's
 * random device on first use.
 */
#include "platform/core/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}
}  // namespace

int Random::Range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (maxExclusive <= min) return min;
  // The distribution includes its upper bound, hence the - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * Value();
}

float Random::Value() {
  // 24 random bits map exactly onto floats in [0, 1], 1 included.
  constexpr uint32_t kSteps = (1u << 24) - 1u;
  return static_cast<float>(Generator()() & kSteps) / static_cast<float>(kSteps);
}

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

}  // namespace platform
