/*
 * Builds clips in two forms: samples held in memory, or a factory that makes a new stream for each
 * OpenStream call. Generate fills a mono buffer and passes it through FromSamples, which derives
 * frame count and length. Whether a factory is set tells the forms apart.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <cmath>

namespace platform {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
  assert(channels == 1 || channels == 2);
  assert(frequency > 0);
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  // Integer division drops an incomplete last frame, and the resize below trims the data to match:
  // 7 stereo samples become 3 frames and 6 samples.
  clip->frames_ = static_cast<int64_t>(interleaved.size()) / channels;
  clip->data_ = std::move(interleaved);
  clip->data_.resize(static_cast<size_t>(clip->frames_ * channels));
  clip->length_ = static_cast<double>(clip->frames_) / frequency;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Generate(std::string name, double seconds, int frequency,
                                               const std::function<float(double)>& fn) {
  // A negative duration gives an empty clip; 0.5 seconds at 48000 Hz gives 24000 frames.
  const auto frames = static_cast<size_t>(std::llround(std::max(0.0, seconds) * frequency));
  std::vector<float> samples(frames, 0.0f);
  for (size_t i = 0; i < frames; ++i) samples[i] = fn(static_cast<double>(i) / frequency);
  return FromSamples(std::move(name), std::move(samples), 1, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromStream(std::string name, double seconds, StreamFactory factory) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = 2;
  clip->length_ = seconds;
  clip->factory_ = std::move(factory);
  return clip;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream(int outputRate) const {
  return factory_ ? factory_(outputRate) : nullptr;
}

}  // namespace platform
