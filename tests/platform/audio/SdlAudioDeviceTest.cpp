// The sound-card path through SDL's dummy driver: the device pulls the mix on its own thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {

TEST(SdlAudioDeviceTest, DummyDriverPlaysAClipToItsEndOnTheDevicesThread) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    EngineConfig config;
    config.audio = AudioOutput::Device;
    Engine engine(config);
    AudioSystem& audio = Service<AudioSystem>();
    EXPECT_EQ(audio.Device().Name(), "SDL dummy");
    EXPECT_TRUE(audio.Device().PullsItself());
    EXPECT_EQ(audio.NullDevice(), nullptr);
    auto* source = GameObject::Create("beeper")->AddComponent<AudioSource>();
    source->Clip(AudioClip::FromSamples("short", std::vector<float>(4800, 0.1f), 1, 48000));
    source->Play();
    // The device consumes sound in real time; step frames until the 0.1 s clip is reported done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
      engine.Step(0.01f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(source->IsPlaying()) << "the device pulled the clip through";
    EXPECT_EQ(audio.ActiveVoices(), 0);
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace platform
