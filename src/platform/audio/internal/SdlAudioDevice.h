#pragma once
// The sound card through SDL2.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/internal/MixExchange.h"
#include "platform/base/Result.h"

namespace platform {

// The sound card through SDL2; its callback only copies a snapshot and mixes.
class SdlAudioDevice : public AudioDevice {
 public:
  // The opened, playing device, or why SDL has no usable one.
  static Result<std::unique_ptr<SdlAudioDevice>> Open(MixExchange& exchange);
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
