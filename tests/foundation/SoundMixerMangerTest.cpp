/*
 * Checks how volume settings and routing reach the game's audio mixer. Levels are measured, not
 * read back: a source plays a tone, the null device records the mixed output, and the ratio of two
 * RMS values is turned into decibels. The fixture launches the whole game for each test, because
 * the managers used here come up with it. Routing is checked directly on the source's output
 * group.
 */
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "SoundRecording.h"
#include "foundation/GameSettingManager.h"
#include "foundation/SoundMixerManger.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {
namespace {

using namespace soundtest;

class SoundMixerMangerTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Launch(); }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame instead of down: 0.25 s gives 15.5,
    // cut to 15 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) game.Engine().Step(1.0f / 60.0f);
  }
  // The level of `source` over half a second, once a changed setting has settled.
  double LevelAfterSettling() {
    Run(0.25);
    // Recording starts only after the settling frames, so the change from the old level is not
    // part of the measurement.
    platform::Service<platform::AudioSystem>().NullDevice()->StartRecording();
    Run(0.5);
    return Rms(Heard());
  }
  platform::AudioSource* Source(const char* name) {
    auto* source = platform::GameObject::Create(name)->AddComponent<platform::AudioSource>();
    source->PlayOnAwake(false);
    return source;
  }
  GameLaunch game;
};

TEST_F(SoundMixerMangerTest, LoadsTheGameMixerWithItsGroupsAndVolumes) {
  const auto& mixer = SoundMixerManger::Instance()->audioMixer;
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->Name(), "GameMixer");
  EXPECT_EQ(mixer->FindMatchingGroups("SFX").size(), 1u);
  EXPECT_EQ(mixer->FindMatchingGroups("Music").size(), 1u);
}

TEST_F(SoundMixerMangerTest, EffectsVolumeIsDecibelsOnTheSfxGroupOnly) {
  // A quiet tone, so the master limiter stays out of the way.
  platform::AudioSource* source = Source("Effect");
  SoundMixerManger::Instance()->SetOutputMixerGroup("SFX", *source);
  source->Clip(Tone("quiet", 440.0, 1.0, 0.05f));
  // Each measurement runs 0.75 s and there are three, 2.25 s in all, so the 1 s clip must loop to
  // be heard throughout.
  source->Loop(true);
  source->Play();
  GameSettingManager& settings = *GameSettingManager::Instance();

  settings.SoundSfx(-20.0f);
  const double loud = LevelAfterSettling();
  settings.SoundSfx(-50.0f);
  const double quiet = LevelAfterSettling();
  // A silent recording would make the ratio below infinite, so it is ruled out first.
  ASSERT_GT(quiet, 0.0);
  // Going from -20 dB to -50 dB is a drop of 30 dB, an amplitude ratio of about 31.6.
  EXPECT_NEAR(Decibels(loud / quiet), 30.0, 0.1);

  settings.SoundSfx(-20.0f);
  settings.SoundMusic(-70.0f);
  EXPECT_NEAR(Decibels(LevelAfterSettling() / loud), 0.0, 0.1) << "the music volume must not touch effects";
}

TEST_F(SoundMixerMangerTest, SetOutputMixerGroupTakesTheFirstMatchOrLeavesTheSource) {
  const struct {
    const char* subPath;
    const char* group;  // null: left as it was
  } cases[] = {{"SFX", "Master/SFX"},
               {"Music", "Master/Music"},
               {"Master/Music", "Master/Music"},
               {"Voices", nullptr},
               {"", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subPath);
    platform::AudioSource* source = Source("Routed");
    platform::LogCapture log;
    SoundMixerManger::Instance()->SetOutputMixerGroup(c.subPath, *source);
    if (c.group == nullptr) {
      EXPECT_EQ(source->OutputAudioMixerGroup(), nullptr);
      EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no mixer group"));
    } else {
      ASSERT_NE(source->OutputAudioMixerGroup(), nullptr);
      EXPECT_EQ(source->OutputAudioMixerGroup()->Path(), c.group);
    }
  }
}

TEST_F(SoundMixerMangerTest, SourceForKeepsARoutingTheSceneChose) {
  platform::GameObject* object = platform::GameObject::Create("Music");
  platform::AudioSource* own = object->AddComponent<platform::AudioSource>();
  SoundMixerManger::Instance()->SetOutputMixerGroup("Music", *own);
  // The object already has a source routed to Music, so that one is returned and the requested SFX
  // is ignored.
  EXPECT_EQ(&SoundMixerManger::SourceFor(*object, "SFX"), own);
  EXPECT_EQ(own->OutputAudioMixerGroup()->Name(), "Music");

  platform::GameObject* bare = platform::GameObject::Create("Bare");
  platform::AudioSource& added = SoundMixerManger::SourceFor(*bare, "SFX");
  EXPECT_EQ(added.OutputAudioMixerGroup()->Name(), "SFX");
  // A source that had to be added takes the requested group and must not start playing by itself.
  EXPECT_FALSE(added.PlayOnAwake());
}

}  // namespace
}  // namespace TeamplateGame
