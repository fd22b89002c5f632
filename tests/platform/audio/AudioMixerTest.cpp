// The mixer asset: the decibel curve, exposed parameters, group paths, routing and bad files.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibels.h"
#include "platform/audio/MixerGraph.h"
#include "support/AudioTestUtil.h"

namespace platform {
namespace {

using namespace audiotest;

// Works from the decibel curve up to audible output: the conversion functions alone, then an
// AudioMixer read from the game's JSON or from inline JSON, then its levels applied to rendered
// samples. In the rendering test a MixerGraph assigns groups to buses, WriteBuses puts their
// levels into a MixSnapshot, and a MixRenderer turns that snapshot into sound. The renderer is
// handed the snapshot and not the mixer, so WriteBuses runs again after a parameter changes.
const std::string kGameMixer = std::string(TIDECROSS_SOURCE_DIR) + "/content/audio/GameMixer.json";

TEST(DecibelsTest, CurveMatchesTheDefinitionOfTheDecibel) {
  struct Case {
    float db;
    float gain;
  };
  // Gain is 10^(dB/20), so -20 dB gives 0.1 and -6.0206 dB gives 0.5. The pair -79.9 and -80 pins
  // the cut-off: just above it the curve still holds at about 1.01e-4, while at -80 the result is
  // 0 and not the 1e-4 the formula would give.
  const Case cases[] = {{0.0f, 1.0f},     {-20.0f, 0.1f},       {-40.0f, 0.01f}, {20.0f, 10.0f},
                        {-6.0206f, 0.5f}, {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f},  {-120.0f, 0.0f}};
  for (const Case& c : cases) {
    // The tolerance is relative, a ten-thousandth of the expected gain. For the rows expecting 0
    // it shrinks to 0, so those must match exactly.
    EXPECT_NEAR(DbToGain(c.db), c.gain, c.gain * 1e-4f) << c.db << " dB";
  }
  EXPECT_EQ(DbToGain(0.0f), 1.0f) << "0 dB must be exactly unity for bit-exact paths";
  EXPECT_EQ(DbToGain(-80.0f), 0.0f);
  EXPECT_EQ(DbToGain(std::nanf("")), 0.0f);
  EXPECT_NEAR(GainToDb(0.1f), -20.0f, 1e-4f);
  EXPECT_EQ(GainToDb(0.0f), kSilenceDb);
}

TEST(AudioMixerTest, GameMixerHasTheGroupsAndParametersTheSettingsDrive) {
  const auto loaded = AudioMixer::Load(kGameMixer);
  ASSERT_TRUE(loaded) << loaded.Error();
  AudioMixer& mixer = *loaded.Value();
  EXPECT_EQ(mixer.Name(), "GameMixer");
  for (const char* param : {"SFXParam", "MusicParam"}) {
    // Starts at a value the file does not hold, so a GetFloat that returned true without writing
    // would fail the next check.
    float value = 99.0f;
    EXPECT_TRUE(mixer.GetFloat(param, value)) << param;
    EXPECT_EQ(value, 0.0f) << param;
  }
  for (const char* group : {"SFX", "Music"}) {
    const auto found = mixer.FindMatchingGroups(group);
    ASSERT_EQ(found.size(), 1u) << group;
    EXPECT_EQ(found[0]->Path(), std::string("Master/") + group);
  }
}

TEST(AudioMixerTest, SetFloatClampsAndRejectsUnknownNames) {
  auto mixer = AudioMixer::Load(kGameMixer).Value();
  float value = 0.0f;
  EXPECT_TRUE(mixer->SetFloat("SFXParam", -20.0f));
  EXPECT_TRUE(mixer->GetFloat("SFXParam", value));
  EXPECT_EQ(value, -20.0f);
  // An out-of-range level is accepted and clamped, so SetFloat still returns true; false is kept
  // for unknown names and NaN.
  EXPECT_TRUE(mixer->SetFloat("MusicParam", -200.0f));
  mixer->GetFloat("MusicParam", value);
  EXPECT_EQ(value, kSilenceDb);
  EXPECT_FALSE(mixer->SetFloat("VoiceParam", -3.0f));
  EXPECT_FALSE(mixer->GetFloat("VoiceParam", value));
  EXPECT_FALSE(mixer->SetFloat("SFXParam", std::nanf("")));
  // Clearing drops the -20 set above and brings back 0, the value the parameter has after loading.
  EXPECT_TRUE(mixer->ClearFloat("SFXParam"));
  mixer->GetFloat("SFXParam", value);
  EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixerTest, SubPathsMatchWholeGroupNamesInTreeOrder) {
  // SFX and SFXAmbience name no parent, yet the expected paths place SFX under Master, the first
  // group. SFXAmbience is there to show that a search for "SFX" does not match a longer name with
  // the same beginning.
  const auto mixer = AudioMixer::FromJson(
                         R"({"groups": [{"name": "Master"}, {"name": "SFX"}, {"name": "UI", "parent": "SFX"},
      {"name": "SFXAmbience"}]})")
                         .Value();
  ASSERT_TRUE(mixer);
  auto paths = [&](std::string_view sub) {
    std::vector<std::string> out;
    for (auto* g : mixer->FindMatchingGroups(sub)) out.push_back(g->Path());
    return out;
  };
  EXPECT_EQ(paths("SFX"), (std::vector<std::string>{"Master/SFX", "Master/SFX/UI"}));
  EXPECT_EQ(paths("SFX/UI"), (std::vector<std::string>{"Master/SFX/UI"}));
  // A match on a parent also returns the groups below it, so "Master" yields all four.
  EXPECT_EQ(paths("Master").size(), 4u);
  EXPECT_TRUE(paths("FX").empty()) << "part of a name is no match";
  EXPECT_TRUE(paths("").empty());
}

TEST(AudioMixerTest, DamagedMixerFilesGiveClearErrors) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each row breaks one rule and holds a fragment of the message expected for it. The fragment is
  // searched for anywhere in the error, so the surrounding wording may change freely.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "needs a non-empty \"groups\" array"},
      {R"({"groups": []})", "needs a non-empty \"groups\" array"},
      {R"({"groups": [{"volume": 1}]})", "every group needs a \"name\""},
      {R"({"groups": [{"name": "A"}, {"name": "A"}]})", "group \"A\" appears twice"},
      {R"({"groups": [{"name": "A"}, {"name": "B", "parent": "C"}]})", "names unknown parent \"C\""},
      {R"({"groups": [{"name": "A", "volume": "loud"}]})", "volume is not a number"},
      {R"({"groups": [{"name": "A"}], "exposed": [{"name": "P", "group": "Z"}]})", "names an unknown group"},
      {R"({"groups": [{"name": "A"}], "exposed": [{"name": "P"}]})", "needs a \"name\" and a \"group\""},
  };
  for (const Case& c : cases) {
    const auto result = AudioMixer::FromJson(c.json, "test.json");
    EXPECT_FALSE(result) << c.json;
    EXPECT_NE(result.Error().find(c.error), std::string::npos) << c.json << " gave: " << result.Error();
    // rfind with start position 0 can match only at the beginning, which makes this a "starts
    // with" test.
    EXPECT_EQ(result.Error().rfind("test.json", 0), 0u) << "names the file";
  }
  const auto missing = AudioMixer::Load("/nonexistent/GameMixer.json");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.Error().find("cannot open"), std::string::npos);
}

// A source routed to one group follows that group's parameter and no other.
TEST(AudioMixerTest, SourceRoutedToSfxFollowsSfxParamOnly) {
  struct Case {
    const char* group;
    float sfxDb;
    float musicDb;
    float expectedGain;
  };
  // Each row moves the parameters and gives the gain for one routed source. In the third, a Music
  // source ignores the -20 dB on SFX and takes -6.0206 dB, so its 0.5 samples come out at 0.25.
  const Case cases[] = {
      {"SFX", -20.0f, 0.0f, 0.1f}, {"SFX", 0.0f, -20.0f, 1.0f},   {"Music", -20.0f, -6.0206f, 0.5f},
      {"SFX", -80.0f, 0.0f, 0.0f}, {"Music", 0.0f, -90.0f, 0.0f},
  };
  for (const Case& c : cases) {
    auto mixer = AudioMixer::Load(kGameMixer).Value();
    mixer->SetFloat("MusicParam", 0.0f);
    mixer->SetFloat("SFXParam", 0.0f);
    mixer->Groups()[0]->VolumeDb(0.0f);  // test the parameters alone, without the master's lift
    MixerGraph graph;
    ASSERT_TRUE(graph.Add(mixer));
    auto snapshot = std::make_unique<MixSnapshot>();
    std::vector<float> clip(48000, 0.5f);
    snapshot->voices[0] = ClipVoice(clip);
    snapshot->voices[0].bus = graph.BusOf(mixer->FindMatchingGroups(c.group).front());
    MixRenderer renderer(kRate);
    // The first 1000 frames play at 0 dB, so the new levels below arrive while the voice is
    // already sounding rather than before it starts.
    graph.WriteBuses(*snapshot);
    RenderChunked(renderer, *snapshot, 1000);
    mixer->SetFloat("SFXParam", c.sfxDb);
    mixer->SetFloat("MusicParam", c.musicDb);
    graph.WriteBuses(*snapshot);
    // Only the last of these 24000 frames is compared, which leaves time for a gradual level
    // change to finish. The clip has 48000 frames and 25000 are used by then, so the voice has not
    // run out.
    const auto out = Channel(RenderChunked(renderer, *snapshot, 24000), 0);
    EXPECT_NEAR(out.back(), 0.5f * c.expectedGain, 1e-4f)
        << c.group << " sfx " << c.sfxDb << " music " << c.musicDb;
  }
}

TEST(AudioMixerTest, GraphRefusesMoreGroupsThanBuses) {
  // Master plus kMaxBuses generated groups is one group more than there are buses, the smallest
  // count that must be refused.
  std::string json = R"({"groups": [{"name": "Master"})";
  for (int i = 0; i < kMaxBuses; ++i) json += R"(, {"name": "G)" + std::to_string(i) + R"("})";
  json += "]}";
  MixerGraph graph;
  EXPECT_FALSE(graph.Add(AudioMixer::FromJson(json).Value()));
  EXPECT_EQ(graph.BusOf(nullptr), 0);
}

}  // namespace
}  // namespace platform
