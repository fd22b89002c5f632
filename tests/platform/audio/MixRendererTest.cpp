// The audio thread's mixing: exactness, pitch, delays, loops, fades, bus smoothing, limiting.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioStream.h"
#include "platform/audio/internal/MixRenderer.h"
#include "support/AudioTestUtil.h"

namespace platform {
namespace {

using namespace audiotest;

// Noise-like test samples below the limiter threshold, so any resampling or gain shows.
std::vector<float> KnownSamples(int count, int channels = 1) {
  // Each frame holds one value per channel, interleaved. The cast comes before the multiplication
  // so the product is formed in size_t rather than int.
  std::vector<float> s(static_cast<size_t>(count) * channels);
  // The seed is fixed, so equal sizes give equal samples on each run and a failing frame can be
  // reproduced.
  uint32_t x = 12345;
  for (auto& v : s) {
    x = x * 1664525u + 1013904223u;
    // The top 24 bits fit a float without rounding, and dividing by 2^24 gives a value from 0 up
    // to but not including 1. For example, 12582912 becomes 0.75, then 0.25 after centring, then
    // 0.4.
    v = (static_cast<float>(x >> 8) / 16777216.0f - 0.5f) * 1.6f;  // within ±0.8
  }
  return s;
}

// Tests edit the snapshot between renders while the renderer carries playback state from one call
// to the next. That split lets a test pause, stop or restart a voice halfway. GoogleTest builds a
// new fixture for each test, so no voice state leaks between them.
class MixRendererTest : public ::testing::Test {
 protected:
  MixRenderer renderer{kRate};
  std::unique_ptr<MixSnapshot> snapshot = std::make_unique<MixSnapshot>();
  MixFeedback feedback;

  // Asks the renderer for its state on each call and returns a copy, so a value taken earlier
  // stays as it was when later renders move the voice on.
  VoiceFeedback Feedback(int slot = 0) {
    renderer.WriteFeedback(feedback);
    return feedback.voices[slot];
  }
};

TEST_F(MixRendererTest, ClipFromItsStartIsSampleExactInBothChannelLayouts) {
  for (int channels : {1, 2}) {
    // Both passes use slot 0 with the same default play id, so a shared renderer would still hold
    // the finished voice of the mono pass.
    MixRenderer fresh(kRate);
    const auto clip = KnownSamples(5000, channels);
    snapshot->voices[0] = ClipVoice(clip, channels);
    const auto out = RenderChunked(fresh, *snapshot, 6000);
    for (int i = 0; i < 5000; ++i) {
      const float l = clip[static_cast<size_t>(i) * channels];
      // For mono, channels - 1 is 0 and both sides expect the same sample; for stereo it selects
      // the second of the pair. Frame 10 reads indices 10 and 10 in mono, 20 and 21 in stereo.
      const float r = clip[static_cast<size_t>(i) * channels + channels - 1];
      ASSERT_EQ(out[2 * i], l) << "channels " << channels << " frame " << i;
      ASSERT_EQ(out[2 * i + 1], r) << "channels " << channels << " frame " << i;
    }
    // Peak takes an index into interleaved values, hence the 2. The 1000 frames rendered beyond
    // the clip are checked.
    EXPECT_EQ(Peak(out, 2 * 5000), 0.0f) << "silence after the clip ends";
  }
}

TEST_F(MixRendererTest, VoiceReportsFinishedAtTheClipsEnd) {
  const auto clip = KnownSamples(1000);
  // Slot 3 and play id 7 differ from the defaults, so feedback written to the wrong slot or with a
  // wrong id would show.
  snapshot->voices[3] = ClipVoice(clip, 1, 7);
  renderer.Render(*snapshot, std::vector<float>(2 * 900).data(), 900);
  EXPECT_FALSE(Feedback(3).finished);
  EXPECT_EQ(Feedback(3).position, 900.0);
  // Only 100 of the clip's frames are left, so the end falls inside this 200-frame call rather
  // than on its edge.
  renderer.Render(*snapshot, std::vector<float>(2 * 200).data(), 200);
  EXPECT_TRUE(Feedback(3).finished);
  EXPECT_EQ(Feedback(3).playId, 7u);
}

TEST_F(MixRendererTest, GainScalesAmplitudeExactly) {
  const auto clip = KnownSamples(2000);
  snapshot->voices[0] = ClipVoice(clip);
  snapshot->voices[0].gainL = snapshot->voices[0].gainR = 0.5f;
  const auto out = RenderChunked(renderer, *snapshot, 2000);
  // Halving a float of this size is exact, which is why the test can demand equality instead of a
  // tolerance.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(out[2 * i], clip[i] * 0.5f) << i;
}

class PitchTest : public MixRendererTest, public ::testing::WithParamInterface<double> {};

TEST_P(PitchTest, PitchChangesDurationAndFrequencyTogether) {
  // The step is the number of clip frames consumed per output frame. At 2.0 the 9600 frames last
  // 4800 and the 1000 Hz tone is heard at 2000 Hz.
  const double step = GetParam();
  const auto clip = Sine(1000.0, 9600);  // 0.2 s
  snapshot->voices[0] = ClipVoice(clip);
  snapshot->voices[0].step = step;
  // Long enough for the slowest case: at step 0.5 the clip takes 19200 frames, which leaves
  // silence after it.
  const auto out = Channel(RenderChunked(renderer, *snapshot, 24000), 0);
  // The voice lasts 9600 / step output frames.
  size_t lastSound = 0;
  // Keeps the last index above the floor, so the sine's own zero crossings on the way do not end
  // the search early.
  for (size_t i = 0; i < out.size(); ++i) {
    if (std::fabs(out[i]) > 1e-4f) lastSound = i;
  }
  EXPECT_NEAR(static_cast<double>(lastSound), 9600.0 / step, 12.0);
  EXPECT_TRUE(Feedback().finished);
  // Leaves 200 frames out at each end, away from the edges of the sound. At step 3.0 the measured
  // range is 200 to 3000.
  const auto settledEnd = static_cast<size_t>(9600.0 / step) - 200;
  EXPECT_NEAR(Frequency(out, kRate, 200, settledEnd), 1000.0 * step, 1.0);
  EXPECT_NEAR(Peak(out, 200, settledEnd), 0.5f, 0.01f) << "resampling keeps the level";
}

INSTANTIATE_TEST_SUITE_P(Steps, PitchTest, ::testing::Values(0.5, 0.75, 1.25, 2.0, 3.0));

TEST_F(MixRendererTest, ResampledSineStaysCloseToTheIdealOneInBothLayouts) {
  // A loop of whole periods, read at 1.5x, must be a clean sine of 1.5x the frequency; a stereo
  // clip carries the sine inverted on its right channel.
  const auto mono = Sine(750.0, 4800);  // 75 periods in the loop
  std::vector<float> stereo(2 * mono.size());
  for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = mono[i], stereo[2 * i + 1] = -mono[i];
  for (int channels : {1, 2}) {
    MixRenderer fresh(kRate);
    snapshot->voices[0] = ClipVoice(channels == 1 ? mono : stereo, channels);
    snapshot->voices[0].step = 1.5;
    // At 1.5x a pass over the 4800 frames takes 3200 output frames, so 20000 frames cross the loop
    // seam six times and errors there count too.
    snapshot->voices[0].loop = true;
    const auto out = RenderChunked(fresh, *snapshot, 20000);
    float worst = 0.0f;
    for (int i = 100; i < 20000; ++i) {
      const float ideal = 0.5f * static_cast<float>(std::sin(2.0 * kPi * 1125.0 * i / kRate));
      worst = std::max(worst, std::fabs(out[2 * i] - ideal));
      worst = std::max(worst, std::fabs(out[2 * i + 1] - (channels == 2 ? -ideal : ideal)));
    }
    // An error of 0.002 against the amplitude of 0.5 is a ratio of 0.004, about -48 dB.
    EXPECT_LT(worst, 2e-3f) << channels << " channels: interpolation error above -48 dB";
  }
}

TEST_F(MixRendererTest, PitchedUpNoiseDoesNotAlias) {
  // A 20 kHz tone read at 2× would fold to 8 kHz without a band limit; the kernel must remove it.
  const auto clip = Sine(20000.0, 48000);
  snapshot->voices[0] = ClipVoice(clip);
  snapshot->voices[0].step = 2.0;
  const auto out = Channel(RenderChunked(renderer, *snapshot, 20000), 0);
  // A sine of amplitude 0.5 has an RMS near 0.354, and 0.03 of that is about 0.0106. The clip
  // lasts 24000 output frames at this step, so the low level cannot come from its end.
  EXPECT_LT(Rms(out, 500, 20000), 0.5 * 0.707 * 0.03) << "alias at least 30 dB down";
}

TEST_F(MixRendererTest, DelayedStartIsSilentThenExact) {
  const auto clip = KnownSamples(3000);
  snapshot->voices[0] = ClipVoice(clip);
  // The delay counts output frames: frames 0 to 1233 are silent and the clip's first sample lands
  // on frame 1234.
  snapshot->voices[0].startDelay = 1234;
  const auto out = Channel(RenderChunked(renderer, *snapshot, 5000), 0);
  EXPECT_EQ(Peak(out, 0, 1234), 0.0f);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(out[1234 + i], clip[i]) << i;
}

TEST_F(MixRendererTest, PausedDelayWaitsLonger) {
  const auto clip = KnownSamples(3000);
  snapshot->voices[0] = ClipVoice(clip);
  snapshot->voices[0].startDelay = 1000;
  RenderChunked(renderer, *snapshot, 500);
  snapshot->voices[0].paused = true;
  // Longer than the 500 frames of delay left. If the countdown ran on during the pause, the clip
  // would be due before the resume and the silence check below would fail.
  RenderChunked(renderer, *snapshot, 2000);
  snapshot->voices[0].paused = false;
  const auto out = Channel(RenderChunked(renderer, *snapshot, 2000), 0);
  EXPECT_EQ(Peak(out, 0, 500), 0.0f) << "500 frames of the delay were left";
  // Equality from the first sample also means that a voice paused before it began resumes without
  // a fade-in.
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(out[500 + i], clip[i]) << i;
}

TEST_F(MixRendererTest, StopDuringDelayNeverSounds) {
  const auto clip = KnownSamples(3000);
  snapshot->voices[0] = ClipVoice(clip);
  snapshot->voices[0].startDelay = 2000;
  auto out = RenderChunked(renderer, *snapshot, 1000);
  snapshot->voices[0].stopped = true;
  // The clip would have started 1000 frames into this render, so the 4000 frames reach well past
  // that point.
  out = RenderChunked(renderer, *snapshot, 4000);
  EXPECT_EQ(Peak(out), 0.0f);
  EXPECT_TRUE(Feedback().finished);
}

TEST_F(MixRendererTest, LoopsWithoutADiscontinuityAtExactAndShiftedRates) {
  // Step 1.0 lands on clip samples, while 0.8 falls between them and makes interpolation work
  // across the seam.
  for (double step : {1.0, 0.8}) {
    MixRenderer fresh(kRate);
    const auto clip = Sine(480.0, 1000);  // exactly 10 periods
    snapshot->voices[0] = ClipVoice(clip);
    snapshot->voices[0].loop = true;
    snapshot->voices[0].step = step;
    const auto out = Channel(RenderChunked(fresh, *snapshot, 12000), 0);
    // A sine of amplitude 0.5 at 480·step Hz moves at most 2π·f/rate·0.5 per sample.
    const float smooth = static_cast<float>(2.0 * kPi * 480.0 * step / kRate * 0.5) * 1.05f;
    EXPECT_LE(MaxStep(out, 50), smooth) << "step " << step;
    EXPECT_GT(Peak(out, 11000), 0.49f) << "still playing after many loops, step " << step;
  }
}

TEST_F(MixRendererTest, StopMidClipFadesWithinAFewMilliseconds) {
  std::vector<float> clip(48000, 0.6f);  // a held level: cutting it would be a 0.6 step
  snapshot->voices[0] = ClipVoice(clip);
  auto before = Channel(RenderChunked(renderer, *snapshot, 1000), 0);
  snapshot->voices[0].stopped = true;
  const auto after = Channel(RenderChunked(renderer, *snapshot, 2000), 0);
  const int fadeFrames = static_cast<int>(MixRenderer::kFadeSeconds * kRate);
  EXPECT_EQ(Peak(after, static_cast<size_t>(fadeFrames) + 1), 0.0f) << "silent after the fade";
  // A linear fade from 0.6 falls by 0.6 / fadeFrames per sample; the extra 1% leaves room for
  // rounding.
  EXPECT_LE(MaxStep(after), 0.6f / static_cast<float>(fadeFrames) * 1.01f) << "no click";
  EXPECT_GT(after[0], 0.55f) << "the fade starts from the playing level";
  EXPECT_TRUE(Feedback().finished);
}

TEST_F(MixRendererTest, PauseHoldsThePositionAndResumesWithoutClicks) {
  std::vector<float> ramp(20000);
  // On a ramp the level reveals the position: sample 5000 is 0.125, and neighbours differ by
  // 0.000025.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.5f * static_cast<float>(i) / 20000.0f;
  snapshot->voices[0] = ClipVoice(ramp);
  RenderChunked(renderer, *snapshot, 5000);
  snapshot->voices[0].paused = true;
  auto paused = Channel(RenderChunked(renderer, *snapshot, 3000), 0);
  // Read after 3000 paused frames, once the fade-out is over, so the second paused render must
  // leave it unchanged.
  const double held = Feedback().position;
  EXPECT_EQ(Peak(paused, 400), 0.0f);
  RenderChunked(renderer, *snapshot, 3000);
  EXPECT_EQ(Feedback().position, held) << "paused voices do not advance";
  snapshot->voices[0].paused = false;
  const auto resumed = Channel(RenderChunked(renderer, *snapshot, 1000), 0);
  EXPECT_LE(MaxStep(resumed), 0.2f / 192.0f * 1.1f) << "fades back in";
  // The voice must advance one clip frame per output frame from the held position, even while
  // fading in. Being one frame off would change the value by 0.000025, far above the tolerance.
  EXPECT_NEAR(resumed[999], ramp[static_cast<size_t>(held) + 999], 1e-6f);
  EXPECT_FALSE(Feedback().finished);
}

TEST_F(MixRendererTest, NewPlayIdRestartsTheSlot) {
  const auto clip = KnownSamples(800);
  snapshot->voices[0] = ClipVoice(clip, 1, 1);
  RenderChunked(renderer, *snapshot, 1000);
  ASSERT_TRUE(Feedback().finished);
  // Only the id changes. It is what makes the renderer treat a finished slot as a new play,
  // starting at the first sample with no fade.
  snapshot->voices[0].playId = 2;
  const auto out = Channel(RenderChunked(renderer, *snapshot, 800), 0);
  for (int i = 0; i < 800; ++i) ASSERT_EQ(out[i], clip[i]);
}

TEST_F(MixRendererTest, BusGainChangesAreSmoothedNotStepped) {
  std::vector<float> clip(96000, 0.5f);
  snapshot->busCount = 2;
  snapshot->buses[1] = BusParams{0, 1.0f};
  snapshot->voices[0] = ClipVoice(clip);
  snapshot->voices[0].bus = 1;
  RenderChunked(renderer, *snapshot, 1000);
  // The output target drops from 0.5 to 0.05. Applied at once that would be a step of 0.45,
  // against the 0.01 allowed below.
  snapshot->buses[1].gain = 0.1f;
  const auto out = Channel(RenderChunked(renderer, *snapshot, 9600), 0);
  EXPECT_LT(MaxStep(out), 0.01f) << "no zipper";
  EXPECT_GT(out[10], 0.45f) << "the change is gradual";
  EXPECT_NEAR(out[9599], 0.05f, 1e-5f) << "settled within 200 ms";
}

TEST_F(MixRendererTest, ChildBusesFoldIntoTheirParents) {
  const auto clip = KnownSamples(1000);
  snapshot->busCount = 3;
  snapshot->buses[1] = BusParams{0, 0.5f};
  // BusParams holds the parent index, then the gain. Bus 2 feeds bus 1, which feeds bus 0, so the
  // voice is scaled by 0.25 * 0.5 = 0.125. Checking from frame 0 requires the initial gains to
  // apply without a ramp.
  snapshot->buses[2] = BusParams{1, 0.25f};
  snapshot->voices[0] = ClipVoice(clip);
  snapshot->voices[0].bus = 2;
  const auto out = Channel(RenderChunked(renderer, *snapshot, 1000), 0);
  for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[i], clip[i] * 0.125f);
}

TEST_F(MixRendererTest, LimiterKeepsThirtyTwoLoudSourcesBelowFullScale) {
  std::vector<std::vector<float>> clips;
  for (int v = 0; v < 32; ++v) clips.push_back(Sine(110.0 * (1 + v % 7), 24000, 0.99f));
  // Voices are built in a second loop, after the outer vector has stopped growing, because growth
  // could move the clip vectors they were built from. Ids run from 1 to 32.
  for (int v = 0; v < 32; ++v) snapshot->voices[v] = ClipVoice(clips[v], 1, static_cast<uint32_t>(v + 1));
  const auto out = RenderChunked(renderer, *snapshot, 24000);
  EXPECT_LE(Peak(out), renderer.MasterLimiter().Threshold());
  EXPECT_GT(Rms(out), 0.2) << "limited, not muted";
}

TEST_F(MixRendererTest, LimiterIsTransparentAgainOnceALoudBurstHasPassed) {
  std::vector<float> clip(48000, 0.0f);
  for (int i = 0; i < 48000; ++i) {
    // At 300 Hz a period is 160 frames, so frame 2000 is 12.5 periods in, at a zero crossing, and
    // the level changes without a jump.
    const float level = i < 2000 ? 3.0f : 0.8f;  // a burst over the threshold, then a quiet tail
    clip[i] = level * static_cast<float>(std::sin(2.0 * kPi * 300.0 * i / kRate));
  }
  snapshot->voices[0] = ClipVoice(clip);
  const auto out = Channel(RenderChunked(renderer, *snapshot, 48000), 0);
  EXPECT_LE(Peak(out, 0, 2000), renderer.MasterLimiter().Threshold());
  // The limiter has 28000 frames after the burst to recover. Equality demands a gain of exactly 1
  // again, not merely close to it.
  for (int i = 30000; i < 48000; ++i) ASSERT_EQ(out[i], clip[i]) << "bit-exact below the threshold at " << i;
}

// Fills both channels with a constant and adds up the frames requested, so a test can see how much
// the renderer pulled as well as what it put out.
class CountingStream : public AudioStream {
 public:
  void Render(float* out, int frames, double) override {
    for (int i = 0; i < 2 * frames; ++i) out[i] = 0.25f;
    rendered += frames;
  }
  int rendered = 0;
};

TEST_F(MixRendererTest, StreamPlaysForItsLengthThenFinishes) {
  CountingStream stream;
  snapshot->voices[0].playId = 1;
  snapshot->voices[0].stream = &stream;
  snapshot->voices[0].streamFrames = 3000;
  const auto out = Channel(RenderChunked(renderer, *snapshot, 4000), 0);
  // The renderer must cut its last request to the frames that remain, since asking for more would
  // raise this count above 3000.
  EXPECT_EQ(stream.rendered, 3000);
  EXPECT_EQ(out[2999], 0.25f);
  // Full level on frame 2999 and zero on the next: a stream that reaches its length ends without a
  // fade.
  EXPECT_EQ(out[3000], 0.0f);
  EXPECT_TRUE(Feedback().finished);
}

}  // namespace
}  // namespace platform
