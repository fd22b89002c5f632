// Sources, listener and mixer inside a headless engine, heard through the null device in game time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EngineSound.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "support/AudioTestUtil.h"

namespace platform {
namespace {

using namespace audiotest;

// Runs whole engine frames without a window and checks what the audio system put out, sample by
// sample where the path is at unity gain. The fixture builds an Engine, takes its AudioSystem,
// loads the game mixer with the master at 0 dB and starts recording on the null device before a
// test creates a source. Stepping the engine advances game time and pulls the matching amount of
// sound, so positions in the recording translate directly into seconds. At 48000 frames per
// second, one step of 1/60 s adds 800 stereo frames. The recording is interleaved, left sample
// first.
std::shared_ptr<AudioClip> MonoClip(std::vector<float> samples, int rate = kRate) {
  return AudioClip::FromSamples("test", std::move(samples), 1, rate);
}

// A linear congruential generator with a fixed seed, so each call gives the same samples; the
// unsigned multiplication wraps by design. The top 23 bits divided by 2^23 lie in [0, 1), which
// the last step maps to [-0.7, 0.7). Noise makes a shift of even one frame show up as a mismatch.
std::vector<float> Noise(int frames) {
  std::vector<float> s(frames);
  uint32_t x = 99;
  for (auto& v : s) {
    x = x * 1103515245u + 12345u;
    v = (static_cast<float>(x >> 9) / 8388608.0f - 0.5f) * 1.4f;
  }
  return s;
}

class AudioSystemTest : public ::testing::Test {
 protected:
  // Service<AudioSystem>() is looked up after the engine member has been built, because members
  // are initialized in the order they are declared.
  AudioSystemTest() : audio(Service<AudioSystem>()) {
    mixer = audio.LoadMixer("GameMixer");
    mixer->Groups()[0]->VolumeDb(0.0f);  // without the master's lift every path is unity
    sfx = mixer->FindMatchingGroups("SFX").front();
    music = mixer->FindMatchingGroups("Music").front();
    audio.NullDevice()->StartRecording();
  }

  // The GameObject belongs to the engine's scene and the test keeps just a plain pointer, which
  // must not be used once the object has been destroyed.
  AudioSource* MakeSource(AudioMixerGroup* group, std::string name = "source") {
    auto* source = GameObject::Create(std::move(name))->AddComponent<AudioSource>();
    source->OutputAudioMixerGroup(group);
    return source;
  }
  // Frames of 1/60 s, like a player's.
  void Seconds(double seconds) {
    // Rounding instead of truncating keeps a product such as 0.1 * 60 from losing a whole frame to
    // floating-point error.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0)); ++i) engine.Step(1.0f / 60.0f);
  }
  std::vector<float> Left() const { return Channel(audio.NullDevice()->Recording(), 0); }

  // Must stay declared before audio, whose reference is fetched from the running engine in the
  // constructor's initializer list.
  Engine engine;
  AudioSystem& audio;
  std::shared_ptr<AudioMixer> mixer;
  AudioMixerGroup* sfx = nullptr;
  AudioMixerGroup* music = nullptr;
};

TEST_F(AudioSystemTest, GameTimePullsExactlyThatMuchSound) {
  Seconds(1.0);
  engine.Step(0.5f);
  // Sixty short frames and one long one make 1.5 s, or 144000 floats in stereo. The exact
  // comparison means that rounding in the 1/60 s steps may not add or lose a single frame.
  EXPECT_EQ(audio.NullDevice()->Recording().size(), static_cast<size_t>(2 * kRate * 1.5));
}

TEST_F(AudioSystemTest, ClipPlayedFromItsStartThroughSfxAt0dBIsSampleExact) {
  const auto samples = Noise(20000);
  AudioSource* source = MakeSource(sfx);
  source->Clip(MonoClip(samples));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Seconds(0.5);
  const auto out = Left();
  // Exact equality holds only if the sound starts at frame 0 with no fade-in, resampling or gain
  // error. ASSERT stops at the first difference instead of reporting thousands.
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(out[i], samples[i]) << i;
  // The clip ends at frame 20000 of the 24000 rendered, so what follows must be pure silence.
  EXPECT_EQ(Peak(out, 20000), 0.0f);
  EXPECT_FALSE(source->IsPlaying()) << "reported finished after the clip's end";
}

TEST_F(AudioSystemTest, SfxSourceFollowsSfxParamAndNotMusicParam) {
  AudioSource* effect = MakeSource(sfx, "effect");
  AudioSource* tune = MakeSource(music, "tune");
  effect->Clip(MonoClip(std::vector<float>(kRate * 4, 0.5f)));
  tune->Clip(MonoClip(std::vector<float>(kRate * 4, 0.25f)));
  // Panning the two sources to opposite sides lets one recording measure both: the left channel
  // carries only the music and the right only the effect.
  tune->PanStereo(-1.0f);   // music on the left only, effect on both sides
  effect->PanStereo(1.0f);  // effect on the right only
  effect->Play();
  tune->Play();
  Seconds(0.2);
  mixer->SetFloat("SFXParam", -20.0f);
  Seconds(0.5);
  const auto& rec = audio.NullDevice()->Recording();
  // The last float is the right channel and the one before it the left. The effect's 0.5 at -20 dB
  // becomes 0.05.
  EXPECT_NEAR(rec[rec.size() - 1], 0.05f, 1e-5f) << "right: the effect at -20 dB";
  EXPECT_NEAR(rec[rec.size() - 2], 0.25f, 1e-6f) << "left: the music untouched";
  mixer->SetFloat("MusicParam", -80.0f);
  Seconds(0.5);
  EXPECT_EQ(audio.NullDevice()->Recording()[audio.NullDevice()->Recording().size() - 2], 0.0f)
      << "-80 dB is silence";
}

TEST_F(AudioSystemTest, OneShotAtHalfScaleIsHalfAmplitudeAndCountsAsPlaying) {
  const auto samples = Noise(6000);
  AudioSource* source = MakeSource(sfx);
  source->PlayOneShot(MonoClip(samples), 0.5f);
  EXPECT_TRUE(source->IsPlaying());
  // The 6000 frames last 0.125 s, so the one-shot is still sounding after 0.05 s and over after
  // 0.25 s.
  Seconds(0.05);
  EXPECT_TRUE(source->IsPlaying());
  Seconds(0.2);
  const auto out = Left();
  // Halving a float is exact here, so the scaled samples can be compared for equality too.
  for (int i = 0; i < 6000; ++i) ASSERT_EQ(out[i], samples[i] * 0.5f) << i;
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSystemTest, DelayedPlayStartsAfterTheDelayInGameTime) {
  const auto samples = Noise(4000);
  AudioSource* source = MakeSource(sfx);
  source->Clip(MonoClip(samples));
  source->PlayDelayed(0.25f);
  Seconds(0.2);
  EXPECT_TRUE(source->IsPlaying()) << "waiting counts as playing";
  Seconds(0.3);
  const auto out = Left();
  // The 0.25 s delay is 12000 frames. That is also a whole number of steps, but the loop below
  // checks the start to the exact frame.
  EXPECT_EQ(Peak(out, 0, 12000), 0.0f);
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(out[12000 + i], samples[i]) << i;
}

TEST_F(AudioSystemTest, StopFadesInsteadOfClickingAndIsImmediateForIsPlaying) {
  AudioSource* source = MakeSource(sfx);
  source->Clip(MonoClip(std::vector<float>(kRate * 2, 0.7f)));
  source->Play();
  Seconds(0.1);
  const size_t stopAt = Left().size();
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  Seconds(0.1);
  const auto out = Left();
  // The clip is a constant 0.7, so cutting it off would show as one step of 0.7. The limit of
  // 0.007 forces the fade to spread over at least 100 samples, about 2 ms. Measuring starts 10
  // frames early to include the join.
  EXPECT_LT(MaxStep(out, stopAt - 10), 0.7f / 100.0f) << "a few milliseconds of fade, no step";
  EXPECT_EQ(Peak(out, stopAt + 48 * 6), 0.0f) << "silent within 6 ms";
  EXPECT_EQ(audio.ActiveVoices(), 0);
}

TEST_F(AudioSystemTest, LoopingSourcePlaysOnPausesAndResumes) {
  AudioSource* source = MakeSource(sfx);
  // At 480 Hz a cycle takes 100 frames, so 1000 frames hold ten whole cycles and the loop seam is
  // smooth.
  source->Clip(MonoClip(Sine(480.0, 1000)));
  source->Loop(true);
  source->Play();
  Seconds(1.0);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(Peak(Left(), Left().size() - 2000), 0.49f);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  const double held = source->Time();
  Seconds(0.5);
  // Looks at the second half of the pause only, which leaves the first 12000 frames for the
  // fade-out.
  EXPECT_EQ(Peak(Left(), Left().size() - 12000), 0.0f);
  EXPECT_NEAR(source->Time(), held, 1e-3);
  source->UnPause();
  Seconds(0.2);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(Peak(Left(), Left().size() - 2000), 0.49f);
}

TEST_F(AudioSystemTest, SourcesHeardFromTheListenerFadeWithDistance) {
  auto* ears = GameObject::Create("ears")->AddComponent<AudioListener>();
  // The ears are moved away from the origin so that the results depend on the offset between
  // source and listener, not on world position.
  ears->transform().Position({10.0f, 0.0f, 0.0f});
  struct Case {
    glm::vec3 offset;
    float left, right;
  };
  // Beyond the minimum distance the gain is one over the distance. The last row adds panning: 2 m
  // gives 0.5, and a source fully to one side gains a factor of sqrt(2) over one straight ahead,
  // so the 0.5 samples arrive at about 0.354.
  const Case cases[] = {
      {{0.0f, 0.0f, -4.0f}, 0.25f, 0.25f},                 // ahead, 4 m: 1/4
      {{0.0f, 0.0f, -0.5f}, 1.0f, 1.0f},                   // inside the minimum distance
      {{2.0f, 0.0f, 0.0f}, 0.0f, 0.5f * std::sqrt(2.0f)},  // hard right, 2 m
  };
  for (const Case& c : cases) {
    AudioSource* source = MakeSource(sfx);
    source->transform().Position(ears->transform().Position() + c.offset);
    source->SpatialBlend(1.0f);
    source->Clip(MonoClip(std::vector<float>(kRate, 0.5f)));
    source->Play();
    Seconds(0.1);
    const auto& rec = audio.NullDevice()->Recording();
    EXPECT_NEAR(rec[rec.size() - 2], 0.5f * c.left, 1e-4f) << c.offset.x << "," << c.offset.z;
    EXPECT_NEAR(rec[rec.size() - 1], 0.5f * c.right, 1e-4f) << c.offset.x << "," << c.offset.z;
    source->Stop();
    // Gives the stopped source 2400 frames to fade out, so that its tail is not added to the next
    // case's reading.
    Seconds(0.05);
  }
}

TEST_F(AudioSystemTest, DisabledOrDestroyedSourcesFadeOutAndFreeTheirVoices) {
  AudioSource* a = MakeSource(sfx, "a");
  AudioSource* b = MakeSource(sfx, "b");
  for (AudioSource* s : {a, b}) {
    s->Clip(MonoClip(std::vector<float>(kRate * 4, 0.3f)));
    s->Loop(true);
    s->Play();
  }
  Seconds(0.1);
  EXPECT_EQ(audio.ActiveVoices(), 2);
  a->gameObject().SetActive(false);
  // Destroy takes effect at the end of the frame, so b keeps its voice slightly longer than a,
  // which is deactivated at once. The silence check below therefore covers just the last 2400 of
  // the 4800 frames.
  Destroy(&b->gameObject());
  Seconds(0.1);
  EXPECT_EQ(audio.ActiveVoices(), 0);
  EXPECT_EQ(Peak(Left(), Left().size() - 2400), 0.0f)
      << "the destroyed one fades a frame later, at its end-of-frame destroy";
  a->gameObject().SetActive(true);  // plays on awake again, like a re-shown object
  Seconds(0.1);
  EXPECT_TRUE(a->IsPlaying());
}

TEST_F(AudioSystemTest, PitchTwoEndsInHalfTheTime) {
  AudioSource* source = MakeSource(sfx);
  source->Clip(MonoClip(Sine(500.0, kRate)));
  source->Pitch(2.0f);
  source->Play();
  // At pitch 2 the one-second clip lasts 0.5 s. The checks at 0.45 s and 0.55 s bracket that end,
  // and the 500 Hz tone must be heard at 1000 Hz.
  Seconds(0.45);
  EXPECT_TRUE(source->IsPlaying());
  Seconds(0.1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_NEAR(Frequency(Left(), kRate, 1000, 20000), 1000.0, 1.0);
}

TEST_F(AudioSystemTest, MoreSoundsThanVoicesDropsTheRestWithOneWarning) {
  LogCapture log;
  AudioSource* source = MakeSource(sfx);
  const auto clip = MonoClip(std::vector<float>(kRate, 0.001f));
  // Five requests more than there are voices. The surplus is dropped without cutting off sounds
  // already playing, and the five failures together log one warning.
  for (int i = 0; i < kMaxVoices + 5; ++i) source->PlayOneShot(clip);
  Seconds(0.1);
  EXPECT_EQ(audio.ActiveVoices(), kMaxVoices);
  EXPECT_EQ(log.Count("voices busy"), 1);
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains("PlayOneShot was given no clip"));
}

TEST_F(AudioSystemTest, MusicStreamsThroughTheSoundFontIntoTheMusicGroup) {
  const auto clip = audio.LoadClip("music/harbour_lights.mid");
  ASSERT_TRUE(clip);
  EXPECT_GT(clip->Length(), 60.0);
  // Compares the shared pointers themselves, so the second load has to return the same clip object
  // and not an equal copy.
  EXPECT_EQ(audio.LoadClip("music/harbour_lights.mid"), clip) << "loaded once";
  AudioSource* source = MakeSource(music);
  source->PlayOneShot(clip, 0.5f);
  Seconds(2.0);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(Rms(Left(), 24000), 0.01);
  mixer->SetFloat("MusicParam", -80.0f);
  Seconds(0.5);
  EXPECT_EQ(Peak(Left(), Left().size() - 4800), 0.0f);
}

TEST_F(AudioSystemTest, DamagedOrMissingContentIsLoggedAndGivesNothing) {
  LogCapture log;
  // This file exists but holds JSON, so the load gets past opening it and fails on the format
  // check. The MIDI path below covers a file that is absent.
  EXPECT_FALSE(audio.LoadClip("audio/GameMixer.json"));
  EXPECT_TRUE(log.Contains("neither a WAV nor an Ogg Vorbis file"));
  EXPECT_FALSE(audio.LoadClip("music/none.mid"));
  EXPECT_TRUE(log.Contains("cannot open the MIDI file"));
  EXPECT_FALSE(audio.LoadMixer("NoSuchMixer"));
  EXPECT_TRUE(log.Contains("Audio mixer \"NoSuchMixer\" not loaded"));
}

// Uses plain TEST because the fixture builds its engine with the default configuration, while this
// case needs its own SoundFont path. The inner block destroys the engine before the warnings are
// counted, so shutdown is covered as well. Two tracks are loaded, yet the warning may appear once.
TEST(AudioSystemNoSoundFontTest, MusicRunsSilentlyWithOneWarning) {
  LogCapture log;
  {
    EngineConfig config;
    config.soundFont = "/nonexistent/none.sf2";
    Engine engine(config);
    AudioSystem& audio = Service<AudioSystem>();
    audio.NullDevice()->StartRecording();
    const auto first = audio.LoadClip("music/open_road.mid");
    const auto second = audio.LoadClip("music/rising_tide.mid");
    ASSERT_TRUE(first && second);
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->PlayOneShot(first);
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(source->IsPlaying()) << "the track still takes its time";
    EXPECT_EQ(Peak(audio.NullDevice()->Recording()), 0.0f);
  }
  EXPECT_EQ(log.Count("Music is silent"), 1);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Reuses the fixture unchanged and only gives these tests a suite name of their own.
class EngineSoundTest : public AudioSystemTest {};

TEST_F(EngineSoundTest, CarEngineFollowsItsReadingsThroughTheSfxGroup) {
  GameObject* car = GameObject::Create("car");
  auto* sound = car->AddComponent<EngineSound>();
  sound->OutputAudioMixerGroup(sfx);
  sound->SetInput(EngineSoundInput{900.0f, 7000.0f, 0.1f, 0, 0.0f, false});
  Seconds(0.5);
  EXPECT_TRUE(sound->EngineSource()->IsPlaying());
  EXPECT_EQ(sound->EngineSource()->OutputAudioMixerGroup(), sfx);
  // Measures the last 12000 of the 24000 frames, after the synth has had a quarter of a second to
  // settle on the new input.
  const double idle = Rms(Left(), Left().size() - 12000);
  sound->SetInput(EngineSoundInput{5500.0f, 7000.0f, 1.0f, 2, 0.0f, false});
  Seconds(0.5);
  const double pulling = Rms(Left(), Left().size() - 12000);
  EXPECT_GT(idle, 0.02);
  EXPECT_GT(pulling, idle * 1.5);
  mixer->SetFloat("SFXParam", -80.0f);
  Seconds(0.5);
  EXPECT_EQ(Peak(Left(), Left().size() - 4800), 0.0f) << "the effects volume governs the engine";
}

TEST_F(EngineSoundTest, ClonedCarGetsItsOwnSoundsNotDuplicates) {
  GameObject* car = GameObject::Create("car");
  car->AddComponent<EngineSound>()->OutputAudioMixerGroup(sfx);
  // Runs the car for a few frames before cloning it, so the copy is taken from a car whose sources
  // already exist.
  Seconds(0.1);
  GameObject* copy = Instantiate(car);
  Seconds(0.1);
  // The clone must end up with one engine and one tyre source. Four would mean that the copied
  // sources were kept and new ones added beside them.
  EXPECT_EQ(copy->GetComponents<AudioSource>().size(), 2u);
  auto* copied = copy->GetComponent<EngineSound>();
  ASSERT_NE(copied->EngineSource(), nullptr);
  // The clone's pointer has to lead to a source on the clone itself; if it still led to the
  // original, both cars would drive one sound.
  EXPECT_EQ(&copied->EngineSource()->gameObject(), copy);
  EXPECT_EQ(audio.ActiveVoices(), 4) << "engine and tyres of each car";
}

}  // namespace
}  // namespace platform
