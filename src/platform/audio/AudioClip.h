#pragma once
// A sound: decoded samples held in memory, or a stream opened anew for every play.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace platform {

class AudioClip {
 public:
  // Opens a fresh stream rendering at outputRate; called on the main thread at each play.
  using StreamFactory = std::function<std::unique_ptr<AudioStream>(int outputRate)>;

  // Interleaved samples, channels 1 or 2, frequency in Hz.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                int channels, int frequency);
  // A mono clip of `seconds` made by calling fn(t) for every sample time t in seconds.
  static std::shared_ptr<AudioClip> Generate(std::string name, double seconds, int frequency,
                                             const std::function<float(double)>& fn);
  // A streamed clip lasting `seconds` (negative: endless).
  static std::shared_ptr<AudioClip> FromStream(std::string name, double seconds, StreamFactory factory);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  // Frames per channel (0 for a stream).
  int64_t Samples() const { return frames_; }
  // Duration in seconds (negative for an endless stream).
  double Length() const { return length_; }
  const std::vector<float>& Data() const { return data_; }
  bool IsStream() const { return static_cast<bool>(factory_); }
  std::unique_ptr<AudioStream> OpenStream(int outputRate) const;

 private:
  AudioClip() = default;
  std::string name_;
  int channels_ = 1;
  int frequency_ = 48000;
  int64_t frames_ = 0;
  double length_ = 0.0;
  std::vector<float> data_;
  StreamFactory factory_;
};

}  // namespace platform
