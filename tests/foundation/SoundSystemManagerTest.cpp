/*
 * Checks the button click sound from the manager on the game's root to the recorded output. A
 * ButtonClickSound component listens to the Button on its own object and, when clicked, has the
 * SoundSystemManager play its clip on the SFX group. Tests judge the result by the level of the
 * next 0.1 s and by whether the manager's source is playing.
 */
#include <gtest/gtest.h>

#include "GameLaunch.h"
#include "SoundRecording.h"
#include "foundation/ButtonClickSound.h"
#include "foundation/SoundSystemManager.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {
namespace {

using namespace soundtest;

class SoundSystemManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Launch(); }
  // How loud the next 0.1 s are.
  double LevelHeard() {
    platform::Service<platform::AudioSystem>().NullDevice()->StartRecording();
    // Six frames of 1/60 s make the 0.1 s.
    for (int i = 0; i < 6; ++i) game.Engine().Step(1.0f / 60.0f);
    return Rms(Heard());
  }
  platform::ui::Button* ButtonWithSound(const char* name) {
    platform::GameObject* object = platform::GameObject::Create(name);
    auto* button = object->AddComponent<platform::ui::Button>();
    object->AddComponent<ButtonClickSound>();
    return button;
  }
  GameLaunch game;
};

TEST_F(SoundSystemManagerTest, TheRootPlaysTheClickOnTheSfxGroup) {
  SoundSystemManager* sounds = SoundSystemManager::Instance();
  ASSERT_NE(sounds, nullptr);
  EXPECT_EQ(sounds->source->OutputAudioMixerGroup()->Name(), "SFX");
  ASSERT_NE(sounds->ButtonSound, nullptr);
  // Silence beforehand shows that the level measured after the call comes from the click.
  EXPECT_LT(LevelHeard(), 1e-6);
  sounds->PlaySoundButton();
  EXPECT_GT(LevelHeard(), 1e-4);
}

TEST_F(SoundSystemManagerTest, AButtonWithClickSoundClicksUntilTheComponentIsGone) {
  platform::ui::Button* button = ButtonWithSound("Play");
  button->onClick.Invoke();
  EXPECT_TRUE(SoundSystemManager::Instance()->source->IsPlaying());
  EXPECT_GT(LevelHeard(), 1e-4);
  // Immediate destruction lets the component stop listening before the next Invoke, with no frame
  // in between. The first click must also have ended within the 0.1 s heard above, or IsPlaying
  // would still be true below.
  platform::DestroyImmediate(button->gameObject().GetComponent<ButtonClickSound>());
  button->onClick.Invoke();
  EXPECT_FALSE(SoundSystemManager::Instance()->source->IsPlaying());
  EXPECT_LT(LevelHeard(), 1e-6);
}

TEST_F(SoundSystemManagerTest, ClickSoundWithoutAButtonOrManagerDoesNoHarm) {
  platform::LogCapture log;
  platform::GameObject::Create("Label")->AddComponent<ButtonClickSound>();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "ButtonClickSound on Label: no Button"));
  platform::ui::Button* button = ButtonWithSound("Orphan");
  // The manager goes after the button was set up, so the click handler itself has to cope with its
  // absence.
  platform::DestroyImmediate(SoundSystemManager::Instance());
  button->onClick.Invoke();
  EXPECT_LT(LevelHeard(), 1e-6);
}

}  // namespace
}  // namespace TeamplateGame
