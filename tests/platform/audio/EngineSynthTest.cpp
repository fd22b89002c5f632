// Engine and tyre sounds rendered offline: pitch follows rpm, level follows load, shifts glide.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/EngineSynth.h"
#include "platform/audio/TyreSynth.h"
#include "support/AudioTestUtil.h"

namespace platform {
namespace {

using namespace audiotest;

// Magnitude of one frequency in a mono signal (a single DFT bin, Hann-windowed).
double Magnitude(const std::vector<float>& s, size_t from, size_t count, double hz) {
  double re = 0.0;
  double im = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2.0 * kPi * i / count);
    const double a = 2.0 * kPi * hz * static_cast<double>(i) / kRate;
    re += w * s[from + i] * std::cos(a);
    im += w * s[from + i] * std::sin(a);
  }
  return std::sqrt(re * re + im * im) / count;
}

// The strongest frequency between lo and hi Hz, in steps of `step` Hz.
double Strongest(const std::vector<float>& s, size_t from, size_t count, double lo, double hi,
                 double step = 0.5) {
  double best = lo;
  double bestMag = -1.0;
  for (double hz = lo; hz <= hi; hz += step) {
    const double m = Magnitude(s, from, count, hz);
    if (m > bestMag) bestMag = m, best = hz;
  }
  return best;
}

class EngineSynthTest : public ::testing::Test {
 protected:
  std::shared_ptr<EngineSoundControls> controls = std::make_shared<EngineSoundControls>();
  EngineSynth synth{controls, EngineCharacter{}, kRate};

  // Renders `seconds` with the controls as they are; returns the left channel.
  std::vector<float> Run(double seconds) {
    std::vector<float> stereo(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t at = 0; at < stereo.size() / 2; at += 480) {
      synth.Render(&stereo[2 * at], static_cast<int>(std::min<size_t>(480, stereo.size() / 2 - at)), 1.0);
    }
    return Channel(stereo, 0);
  }
  void Set(float rpm, float load, bool shifting = false) {
    controls->Set(EngineSoundInput{rpm, 7000.0f, load, 0, 0.0f, shifting});
  }
};

TEST_F(EngineSynthTest, FiringFrequencyFollowsRpm) {
  for (float rpm : {800.0f, 2000.0f, 3500.0f, 6000.0f}) {
    Set(rpm, 0.5f);
    const auto out = Run(0.6);
    const double firing = rpm / 60.0 * 2.0;  // four cylinders, four strokes
    EXPECT_NEAR(Strongest(out, 14400, 14400, firing * 0.75, firing * 1.3), firing, firing * 0.02)
        << rpm << " rpm";
  }
}

TEST_F(EngineSynthTest, LoudnessRisesWithLoadAndRevs) {
  Set(2000.0f, 0.0f);
  const double coasting = Rms(Run(0.5), 12000);
  Set(2000.0f, 1.0f);
  const double pulling = Rms(Run(0.5), 12000);
  Set(6500.0f, 1.0f);
  const double screaming = Rms(Run(0.5), 12000);
  EXPECT_GT(pulling, coasting * 1.3);
  EXPECT_GT(screaming, pulling * 1.2);
  EXPECT_GT(coasting, 0.02) << "an idling-like engine is still heard";
  EXPECT_LT(Peak(Run(0.5)), 1.0f);
}

TEST_F(EngineSynthTest, LoadBrightensTheTimbre) {
  // More load pushes energy up the spectrum: compare a high band against the firing fundamental.
  auto brightness = [&](float load) {
    Set(3000.0f, load);
    const auto out = Run(0.5);
    return Magnitude(out, 12000, 9600, 1500.0) + Magnitude(out, 12000, 9600, 1800.0);
  };
  EXPECT_GT(brightness(1.0f), brightness(0.0f) * 2.0);
}

TEST_F(EngineSynthTest, GearChangeGlidesWithoutAJump) {
  Set(6000.0f, 1.0f);
  Run(0.5);
  Set(4200.0f, 1.0f, true);  // the revs drop at once in the data
  const auto out = Run(0.3);
  EXPECT_GT(synth.FiringFrequency(), 0.0f);
  // Level and firing interval change smoothly: no sample step beyond what a steady sound has.
  Set(6000.0f, 1.0f);
  const auto steady = Run(0.3);
  EXPECT_LT(MaxStep(out), MaxStep(steady) * 1.5f);
  EXPECT_NEAR(synth.FiringFrequency(), 200.0f, 4.0f) << "settles back at 6000 rpm";
}

TEST(TyreSynthTest, SqueakIsSilentWhenGrippingAndLoudWhenSliding) {
  auto controls = std::make_shared<EngineSoundControls>();
  TyreSynth tyres(controls, kRate);
  auto run = [&](float slip) {
    controls->Set(EngineSoundInput{1000.0f, 7000.0f, 0.0f, 0, slip, false});
    std::vector<float> stereo(2 * 24000);
    tyres.Render(stereo.data(), 24000, 1.0);
    return Channel(stereo, 0);
  };
  run(0.0f);
  EXPECT_EQ(Peak(run(0.05f)), 0.0f);
  const auto sliding = run(0.9f);
  EXPECT_GT(Rms(sliding, 12000), 0.05);
  EXPECT_LT(Peak(sliding), 1.0f);
  EXPECT_NEAR(Strongest(sliding, 12000, 4800, 600.0, 2500.0, 10.0), 1300.0, 150.0) << "a squeal, not a hiss";
}

// Idle to the rev limit and back, as a player would hear a launch (written out for listening).
TEST_F(EngineSynthTest, SweepFromIdleToTheLimitRendersCleanly) {
  const double seconds = std::getenv("TIDECROSS_LONG_TESTS") ? 60.0 : 6.0;
  const auto blocks = static_cast<int>(seconds * 100);
  std::vector<float> stereo(static_cast<size_t>(blocks) * 480 * 2);
  for (int b = 0; b < blocks; ++b) {
    const float t = static_cast<float>(b) / static_cast<float>(blocks);
    const float up = t < 0.8f ? t / 0.8f : 1.0f - (t - 0.8f) / 0.2f;
    const float rpm = 800.0f + 6200.0f * up;
    Set(rpm, t < 0.8f ? 1.0f : 0.1f);
    synth.Render(&stereo[static_cast<size_t>(b) * 960], 480, 1.0);
  }
  EXPECT_LT(Peak(stereo), 1.0f);
  EXPECT_GT(Rms(stereo), 0.05);
  EXPECT_TRUE(WriteWav(std::string(TIDECROSS_TEST_BINARY_DIR) + "/engine_sweep.wav", stereo.data(),
                       static_cast<int64_t>(stereo.size() / 2), 2, kRate, WavSampleFormat::Pcm16));
}

}  // namespace
}  // namespace platform
