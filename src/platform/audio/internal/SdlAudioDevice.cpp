/*
 * Opens a stereo float output at the exchange's sample rate and lets SDL's callback pull each
 * buffer from that exchange. The device holds only a reference, so the exchange must outlive it.
 */
#include "platform/audio/internal/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace platform {

Result<std::unique_ptr<SdlAudioDevice>> SdlAudioDevice::Open(MixExchange& exchange) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(std::string("SDL audio: ") + SDL_GetError());
  // Created before opening because its address is the callback's userdata.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(exchange));
  SDL_AudioSpec want;
  std::memset(&want, 0, sizeof want);
  want.freq = exchange.SampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms: low latency without starving on a busy machine
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have;
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the card differs
  if (device->device_ == 0) {
    Failure failure = Fail(std::string("SDL audio: ") + SDL_GetError());
    // The destructor skips its cleanup while device_ is 0, so the subsystem is released here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  device->name_ = std::string("SDL ") + (driver ? driver : "audio");
  // SDL opens devices paused; the callback starts only now, once the object is filled in.
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // A stereo float frame takes 8 bytes, so 4096 bytes are 512 frames.
  device->exchange_.Pull(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace platform
