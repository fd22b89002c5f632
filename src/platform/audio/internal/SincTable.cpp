#include "platform/audio/internal/SincTable.h"

#include <cmath>

namespace platform {
namespace {

constexpr double kStepLimits[SincTable::kBands] = {1.0, 1.5, 2.0, 3.0, 4.0};

// Zeroth-order modified Bessel function, for the Kaiser window.
double BesselI0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k < 30; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
  }
  return sum;
}

}  // namespace

const SincTable& SincTable::Get() {
  static const SincTable table;
  return table;
}

int SincTable::BandFor(double step) {
  for (int band = 0; band < kBands; ++band) {
    if (step <= kStepLimits[band]) return band;
  }
  return kBands - 1;
}

SincTable::SincTable() : coefficients_(static_cast<size_t>(kBands) * kPhases * kTaps, 0.0f) {
  const double beta = 7.0;  // side lobes near -70 dB
  const double pi = 3.14159265358979323846;
  for (int band = 0; band < kBands; ++band) {
    const double cutoff = 0.455 / kStepLimits[band];  // cycles per source frame
    for (int phase = 0; phase < kPhases; ++phase) {
      const double frac = static_cast<double>(phase) / kPhases;
      double row[kTaps] = {};
      double sum = 0.0;
      for (int k = 0; k < kTaps; ++k) {
        const double x = static_cast<double>(k - (kHalf - 1)) - frac;  // distance from the position
        const double arg = 2.0 * cutoff * x;
        const double sinc = x == 0.0 ? 1.0 : std::sin(pi * arg) / (pi * arg);
        const double w = x / kHalf;
        const double window =
            std::fabs(w) >= 1.0 ? 0.0 : BesselI0(beta * std::sqrt(1.0 - w * w)) / BesselI0(beta);
        row[k] = sinc * window;
        sum += row[k];
      }
      // Unity gain at DC for every phase, so a held value stays held.
      for (int k = 0; k < kTaps; ++k) {
        coefficients_[(static_cast<size_t>(band) * kPhases + phase) * kTaps + k] =
            static_cast<float>(row[k] / sum);
      }
    }
  }
}

}  // namespace platform
