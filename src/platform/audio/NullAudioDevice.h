#pragma once
// The device used when no sound card plays: pulled by game time, optionally recording for tests.
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace platform {

class MixExchange;

// Plays nothing; renders as much sound as game time passes, optionally keeping it for tests.
class NullAudioDevice : public AudioDevice {
 public:
  explicit NullAudioDevice(MixExchange& exchange);
  const std::string& Name() const override { return name_; }
  bool PullsItself() const override { return false; }
  void Advance(double seconds) override;
  // Keeps everything rendered from now on (interleaved stereo).
  void StartRecording() { recording_.clear(), recordingOn_ = true; }
  void StopRecording() { recordingOn_ = false; }
  const std::vector<float>& Recording() const { return recording_; }

 private:
  MixExchange& exchange_;
  std::string name_ = "null";
  double carry_ = 0.0;  // fractions of a frame left over between frames
  std::vector<float> block_;
  std::vector<float> recording_;
  bool recordingOn_ = false;
};

}  // namespace platform
