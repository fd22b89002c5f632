#pragma once
// Windowed-sinc interpolation kernels for resampling a clip at any pitch.
#include <cstddef>
#include <vector>

namespace platform {

class SincTable {
 public:
  static constexpr int kTaps = 16;  // taps per output sample: source frames i-7 .. i+8
  static constexpr int kHalf = kTaps / 2;
  static constexpr int kPhases = 1024;  // fractional positions per source frame
  static constexpr int kBands = 5;      // kernels for steps up to 1, 1.5, 2, 3 and 4 (and beyond)

  // Built once; the first call must come from the main thread (the renderer does it).
  static const SincTable& Get();

  // Kernel band for a step of `step` source frames per output frame: wider steps need a lower
  // cut-off so the pitched-up sound does not alias.
  static int BandFor(double step);
  // kTaps coefficients for fractional position phase/kPhases; tap k weighs source frame i-7+k.
  const float* Row(int band, int phase) const {
    return &coefficients_[(static_cast<size_t>(band) * kPhases + phase) * kTaps];
  }

 private:
  SincTable();
  std::vector<float> coefficients_;
};

}  // namespace platform
