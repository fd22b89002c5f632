#include "platform/audio/internal/Limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

Limiter::Limiter(int sampleRate, float threshold, float releaseDbPerSecond)
    : threshold_(threshold),
      release_(std::pow(10.0f, releaseDbPerSecond / 20.0f / static_cast<float>(sampleRate))) {}

void Limiter::Process(float* stereo, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& l = stereo[2 * i];
    float& r = stereo[2 * i + 1];
    // A NaN from a broken generator would poison the device buffer forever; drop it.
    if (std::isnan(l)) l = 0.0f;
    if (std::isnan(r)) r = 0.0f;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    if (gain_ < 1.0f) gain_ = std::min(1.0f, gain_ * release_);
    // Instant attack: the gain never lets a peak through (the clamp absorbs rounding).
    if (peak * gain_ > threshold_) gain_ = threshold_ / peak;
    if (gain_ != 1.0f) {
      l = std::clamp(l * gain_, -threshold_, threshold_);
      r = std::clamp(r * gain_, -threshold_, threshold_);
    }
  }
}

}  // namespace platform
