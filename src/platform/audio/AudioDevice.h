#pragma once
// Where mixed sound goes: a sound card, or nowhere (pulled by game time for headless runs and tests).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/MixExchange.h"

namespace platform {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const std::string& Name() const = 0;
  // True when the device pulls sound itself; false when the engine must call Advance each frame.
  virtual bool PullsItself() const = 0;
  // Renders `seconds` of sound through the exchange (null device only).
  virtual void Advance(double seconds) = 0;
};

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

// The sound card through SDL2; its callback only copies a snapshot and mixes.
class SdlAudioDevice : public AudioDevice {
 public:
  // Null (with *error set) when SDL has no usable audio device.
  static std::unique_ptr<SdlAudioDevice> Open(MixExchange& exchange, std::string* error);
  ~SdlAudioDevice() override;
  const std::string& Name() const override { return name_; }
  bool PullsItself() const override { return true; }
  void Advance(double) override {}

 private:
  explicit SdlAudioDevice(MixExchange& exchange) : exchange_(exchange) {}
  static void Callback(void* self, unsigned char* stream, int bytes);
  MixExchange& exchange_;
  std::string name_;
  unsigned int device_ = 0;
};

}  // namespace platform
