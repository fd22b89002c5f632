/*
 * Checks how the stored SettingData file becomes live settings, and which calls on the settings
 * manager write that file back. Each test starts the app through GameLaunch, some after planting a
 * file of their own, and then reads the manager's getters, the mixer parameters, the current
 * quality level or the raw file text. Settings() and Param() dereference instances that the
 * start-up brings up, so a launch has to come first. The data folder outlives a launch, which lets
 * a second Launch() show what was really stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameLaunch.h"
#include "foundation/GameSettingManager.h"
#include "foundation/SoundMixerManger.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Object.h"
#include "platform/render/QualitySettings.h"

namespace TeamplateGame {
namespace {

using platform::AnisotropicFiltering;
using platform::QualityLevel;
using platform::QualitySettings;
using platform::ShadowResolution;

// Compared as a whole string, so the key order and the number format (-20, not -20.0) are part of
// what the tests hold fixed.
constexpr const char* kFirstLaunchSettings =
    R"({"soundSfx":-20,"soundMusic":-18,"language":0,"mobileController":0,"qualityGame":2})";

// The 999 start value lies far outside the volumes used here, so a parameter the mixer doesn't
// know also fails the caller's comparison instead of passing by chance.
float Param(const char* name) {
  float value = 999.0f;
  EXPECT_TRUE(SoundMixerManger::Instance()->audioMixer->GetFloat(name, value)) << name;
  return value;
}

GameSettingManager& Settings() { return *GameSettingManager::Instance(); }

class GameSettingManagerTest : public ::testing::Test {
 protected:
  // The event is static and outlives the test, while the subscribers capture the test's locals by
  // reference. Left in place, they would run on dead variables at the next language change.
  void TearDown() override { GameSettingManager::OnChangeLanguage.Clear(); }
  GameLaunch game;
};

TEST_F(GameSettingManagerTest, FirstLaunchWritesTheDefaultsAndPushesTheVolumes) {
  game.Launch();
  EXPECT_EQ(game.Read("SettingData"), kFirstLaunchSettings);
  EXPECT_FLOAT_EQ(Param("SFXParam"), -20.0f);
  EXPECT_FLOAT_EQ(Param("MusicParam"), -18.0f);
  EXPECT_EQ(Settings().SoundSfx(), GameSettingManager::sfxMaxSlider)
      << "the default effects volume is the slider top";
  EXPECT_GT(Settings().SoundMusic(), GameSettingManager::musicMinSlider);
  EXPECT_LT(Settings().SoundMusic(), GameSettingManager::musicMaxSlider);
}

TEST_F(GameSettingManagerTest, EachPresetSetsItsEightValuesAndAnUnknownOneNothing) {
  // Written out here rather than read from the render module: this is what the game promises.
  const QualityLevel low{0, AnisotropicFiltering::Disable, ShadowResolution::Low, 0, false, 0.0f, 0, 0};
  const QualityLevel mid{4, AnisotropicFiltering::Enable, ShadowResolution::High, 4, false, 3.0f, 0, 1};
  const QualityLevel high{
      8, AnisotropicFiltering::ForceEnable, ShadowResolution::VeryHigh, 6, false, 20.0f, 2, 2};
  game.Launch();
  const std::string stored = game.Read("SettingData");
  // The first launch leaves quality 2 in force, so starting with 1 makes the first row a real
  // change. Ending on 1 again gives the loop over unknown values a known preset, mid, that must
  // stay.
  const struct {
    int32_t quality;
    QualityLevel expected;
  } cases[] = {{1, mid}, {0, low}, {2, high}, {1, mid}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quality);
    Settings().Quality(c.quality);
    EXPECT_EQ(QualitySettings::Current(), c.expected);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
    EXPECT_EQ(Settings().CurrentQuality, static_cast<QualityGame>(c.quality));
  }
  for (int32_t unknown : {5, -1, 3}) {
    SCOPED_TRACE(unknown);
    Settings().Quality(unknown);
    EXPECT_EQ(QualitySettings::Current(), mid);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Settings().Quality(), unknown) << "the value is kept; only its preset is not applied";
  }
  EXPECT_EQ(game.Read("SettingData"), stored) << "the quality setter never writes";
}

// The level is 2 before the launch and the file stores 0, so a 0 afterwards can only have come
// from the file.
TEST_F(GameSettingManagerTest, StoredQualityAndSchemeAreInForceAfterTheFirstFrame) {
  ASSERT_EQ(QualitySettings::GetQualityLevel(), 2) << "a new engine starts at the High preset";
  game.Write("SettingData",
             R"({"soundSfx":-30,"soundMusic":-40,"language":3,"mobileController":1,"qualityGame":0})");
  game.Launch();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(Settings().CurrentQuality, QualityGame::LOAWQUALITY);
  EXPECT_EQ(Settings().CurrentControl, MobileController::SteeringWheel);
  EXPECT_FLOAT_EQ(Param("SFXParam"), -30.0f);
  EXPECT_FLOAT_EQ(Param("MusicParam"), -40.0f);
  EXPECT_EQ(Settings().Language(), 3);
}

TEST_F(GameSettingManagerTest, SettingTheLanguageNotifiesInOrderThenWritesEvenWhenUnchanged) {
  game.Launch();
  std::vector<std::string> calls;
  GameSettingManager::OnChangeLanguage.Add(
      [&] { calls.push_back("first, file " + game.Read("SettingData")); });
  GameSettingManager::OnChangeLanguage.Add(
      [&] { calls.push_back("second, language " + std::to_string(Settings().Language())); });
  // Planting a text the manager would never write makes the moment of the write visible: a
  // subscriber that still reads "stale" ran before it. Language 0 is already the current one, so
  // this also shows that an unchanged value still notifies and writes.
  game.Write("SettingData", "stale");
  Settings().Language(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"first, file stale", "second, language 0"}))
      << "subscribers run in order, before the write";
  EXPECT_EQ(game.Read("SettingData"), kFirstLaunchSettings);
  Settings().Language(7);
  EXPECT_EQ(game.Read("SettingData"),
            R"({"soundSfx":-20,"soundMusic":-18,"language":7,"mobileController":0,"qualityGame":2})");
}

TEST_F(GameSettingManagerTest, ASubscriberLeavingMidEventAffectsOnlyLaterEvents) {
  game.Launch();
  auto& event = GameSettingManager::OnChangeLanguage;
  std::vector<int> calls;
  // Declared before the lambda because Add() returns the id only after the lambda is built; the
  // capture by reference picks up the value later.
  int leaver = 0;
  event.Add([&] { calls.push_back(1); });
  leaver = event.Add([&] {
    calls.push_back(2);
    event.Remove(leaver);
    event.Add([&] { calls.push_back(4); });
  });
  event.Add([&] { calls.push_back(3); });
  // The first change calls 1, 2 and 3, although 2 removes itself and adds 4 on the way. The second
  // change sees the edited list: 1, 3, 4.
  Settings().Language(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3})) << "the list as it was when the change began";
  calls.clear();
  Settings().Language(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
}

TEST_F(GameSettingManagerTest, VolumeSchemeAndQualitySettersLeaveTheFileAlone) {
  game.Launch();
  Settings().SoundSfx(-35.0f);
  Settings().SoundMusic(-60.0f);
  Settings().Controls(2);
  Settings().Quality(0);
  EXPECT_FLOAT_EQ(Param("SFXParam"), -35.0f);
  EXPECT_FLOAT_EQ(Param("MusicParam"), -60.0f);
  EXPECT_EQ(Settings().CurrentControl, MobileController::Joystick);
  EXPECT_EQ(game.Read("SettingData"), kFirstLaunchSettings);
  game.Launch();  // quit without the settings panel writing: the old values come back
  EXPECT_EQ(game.Read("SettingData"), kFirstLaunchSettings);
  EXPECT_FLOAT_EQ(Param("SFXParam"), -20.0f);
  EXPECT_EQ(Settings().Controls(), 0);
}

// Volumes are clamped to the nearer slider end: effects to -50..-20, music to -70..5, so a stored
// music volume of -99 becomes -70. A language outside 0..15 or a scheme outside 0..2 falls back to
// 0 instead, so 16 gives 0, not 15. The first row sits on several of the limits and must not warn.
TEST_F(GameSettingManagerTest, OutOfRangeValuesAreBroughtInRangeWithOneWarningAndTheFileKept) {
  const struct {
    const char* name;
    const char* stored;
    GameData::SettingData applied;
    bool warned;
  } cases[] = {
      {"in range",
       R"({"soundSfx":-50,"soundMusic":5,"language":15,"mobileController":2,"qualityGame":1})",
       {-50.0f, 5.0f, 15, 2, 1},
       false},
      {"volumes past the sliders",
       R"({"soundSfx":0,"soundMusic":-99,"language":4,"mobileController":1,"qualityGame":1})",
       {-20.0f, -70.0f, 4, 1, 1},
       true},
      {"quiet past the sliders",
       R"({"soundSfx":-80,"soundMusic":30,"language":4,"mobileController":0,"qualityGame":0})",
       {-50.0f, 5.0f, 4, 0, 0},
       true},
      {"language and scheme outside their lists",
       R"({"soundSfx":-25,"soundMusic":-18,"language":16,"mobileController":-1,"qualityGame":2})",
       {-25.0f, -18.0f, 0, 0, 2},
       true},
      {"everything at once",
       R"({"soundSfx":1e30,"soundMusic":-1e30,"language":-4,"mobileController":3,"qualityGame":2})",
       {-20.0f, -70.0f, 0, 0, 2},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.Write("SettingData", c.stored);
    // A fresh capture for each row, opened before the launch, so the count covers this start only.
    // The last row has four bad values and still expects one warning.
    platform::LogCapture log;
    game.Launch();
    EXPECT_EQ(Settings().settingData, c.applied);
    EXPECT_FLOAT_EQ(Param("SFXParam"), c.applied.soundSfx);
    EXPECT_FLOAT_EQ(Param("MusicParam"), c.applied.soundMusic);
    EXPECT_EQ(Settings().CurrentControl, static_cast<MobileController>(c.applied.mobileController));
    EXPECT_EQ(log.Count("SettingData out of range"), c.warned ? 1 : 0);
    EXPECT_EQ(game.Read("SettingData"), c.stored) << "only the owner's writes change the file";
  }
}

TEST_F(GameSettingManagerTest, WithoutTheMixerVolumesAreKeptAndHaveNoEffect) {
  game.Launch();
  // The mixer goes first and the whole manager after it, so the setters are tried against both a
  // manager without a mixer and no manager at all.
  SoundMixerManger::Instance()->audioMixer.reset();
  Settings().SoundSfx(-44.0f);
  EXPECT_FLOAT_EQ(Settings().SoundSfx(), -44.0f);
  platform::DestroyImmediate(SoundMixerManger::Instance());
  Settings().SoundMusic(-10.0f);
  Settings().InitApply();
  EXPECT_FLOAT_EQ(Settings().SoundMusic(), -10.0f);
}

}  // namespace
}  // namespace TeamplateGame
