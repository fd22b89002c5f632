/*
 * Converts elapsed seconds into whole frames and pulls them from the exchange in blocks of at most
 * 1024, the size block_ holds.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/internal/MixExchange.h"

namespace platform {

NullAudioDevice::NullAudioDevice(MixExchange& exchange) : exchange_(exchange), block_(2 * 1024, 0.0f) {}

void NullAudioDevice::Advance(double seconds) {
  if (!(seconds > 0.0)) return;
  // 801.6 frames render as 801, and the 0.6 is carried into the next call.
  const double exact = seconds * exchange_.SampleRate() + carry_;
  auto frames = static_cast<int64_t>(std::floor(exact));
  carry_ = exact - static_cast<double>(frames);
  while (frames > 0) {
    const int n = static_cast<int>(std::min<int64_t>(frames, 1024));
    exchange_.Pull(block_.data(), n);
    if (recordingOn_) recording_.insert(recording_.end(), block_.begin(), block_.begin() + 2 * n);
    frames -= n;
  }
}

}  // namespace platform
