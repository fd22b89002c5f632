// Effect sounds made in code, the engine's and the game's: every one is audible, bounded,
// click-free at its edges and repeatable.
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/SoundEffects.h"
#include "samples/GameSounds.h"
#include "support/AudioTestUtil.h"

namespace platform {
namespace {

using namespace audiotest;

// Builds effect sounds in code and checks their samples directly, without a renderer or device. A
// table pairs each effect with its allowed length and whether it loops, and one loop applies the
// same checks to the entries. Each sound is made twice to prove it repeatable, then written as a
// WAV file into the test binary directory. Later tests measure beep pitch, the loop seam and
// variation within a bank.
TEST(SoundEffectsTest, EveryEffectIsAudibleBoundedAndEndsOnSilence) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<AudioClip>()> make;
    double minSeconds, maxSeconds;
    bool loops;
  };
  const Case cases[] = {
      {"click", [] { return SoundEffects::Click(); }, 0.005, 0.05, false},
      {"beep", [] { return SoundEffects::Beep(); }, 0.1, 0.3, false},
      {"go", [] { return SoundEffects::GoBeep(); }, 0.3, 0.8, false},
      {"horn", [] { return samples::GameSounds::Horn(); }, 0.5, 1.0, false},
      {"splash", [] { return samples::GameSounds::Splash(); }, 0.6, 1.5, false},
      {"bubbles", [] { return samples::GameSounds::Bubbles(); }, 1.5, 3.0, true},
      {"rope", [] { return samples::GameSounds::RopeCreak(); }, 0.8, 1.5, false},
      {"skid", [] { return SoundEffects::Skid(); }, 0.5, 1.0, false},
  };
  for (const Case& c : cases) {
    const auto clip = c.make();
    // Refers to the clip's own samples, so the clip must stay alive for the rest of the iteration.
    const auto& s = clip->Data();
    EXPECT_EQ(clip->Frequency(), 48000) << c.name;
    EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
    EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
    EXPECT_GT(Peak(s), 0.5f) << c.name;
    EXPECT_LE(Peak(s), 0.81f) << c.name;
    EXPECT_GT(Rms(s), 0.01) << c.name;
    EXPECT_LT(std::fabs(s.front()), 0.05f) << c.name << " starts without a click";
    // A looping sound runs from its last sample into its first, so it need not end on zero; its
    // seam is tested separately.
    if (!c.loops) {
      EXPECT_EQ(s.back(), 0.0f) << c.name << " ends on silence";
    }
    EXPECT_EQ(c.make()->Data(), s) << c.name << " is the same every time";
    EXPECT_TRUE(WriteWav(std::string(TIDECROSS_TEST_BINARY_DIR) + "/effect_" + c.name + ".wav", s.data(),
                         static_cast<int64_t>(s.size()), 1, 48000, WavSampleFormat::Pcm16));
  }
}

TEST(SoundEffectsTest, CountdownBeepsAreCleanTonesAtTheirPitch) {
  for (float hz : {440.0f, 880.0f, 1318.5f}) {
    const auto beep = SoundEffects::Beep(hz, 0.2f);
    // Measures inside the 9600 samples of a 0.2 s beep, away from both edges. The tolerance is
    // 0.5%, or 2.2 Hz at 440 Hz.
    EXPECT_NEAR(Frequency(beep->Data(), 48000, 500, 9000), hz, hz * 0.005) << hz;
  }
}

TEST(SoundEffectsTest, BubblesLoopWithoutASeamAndSplashesVary) {
  const auto bubbles = samples::GameSounds::Bubbles();
  const auto& b = bubbles->Data();
  // When looping, the first sample follows the last, so their difference is the step heard at the
  // seam.
  EXPECT_LT(std::fabs(b.back() - b.front()), 0.05f) << "the loop point is continuous";
  const SoundBank bank = samples::GameSounds::SplashBank(3);
  ASSERT_EQ(bank.clips.size(), 3u);
  EXPECT_NE(bank.clips[0]->Data(), bank.clips[1]->Data());
  EXPECT_EQ(bank.name, "Splash");
}

}  // namespace
}  // namespace platform
