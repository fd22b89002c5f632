/*
 * Binds a level's two corner buttons on creation and runs their actions. Pausing shows the
 * settings panel, hides the banner, stops game time and then requests an interstitial; the music
 * button changes the track before making the same request. The ads and music managers are looked
 * up on each click, and a missing one only drops its own step.
 */
#include "foundation/MainScreenPanel.h"

#include "foundation/MusicPlayController.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/ads/AdsManager.h"

namespace TeamplateGame {
namespace {

void RequestInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

}  // namespace

void MainScreenPanel::Awake() {
  if (platform::ui::Button* pause = PauseButton.Get())
    pause->onClick.Add(*this, [this] { PauseButtonClick(); });
  if (platform::ui::Button* next = NextMusicButton.Get())
    next->onClick.Add(*this, [this] { NextMusicButtonClick(); });
}

void MainScreenPanel::PauseButtonClick() {
  const UIGamePlayReferenes* level = UIGamePlayReferenes::Instance();
  // Null here means either that the level references object is missing or that its panel is unset;
  // both end in the warning.
  if (platform::GameObject* settings = level ? level->SettingPanel.Get() : nullptr)
    settings->SetActive(true);
  else
    platform::Log::Warning("MainScreenPanel: the level has no settings panel to pause with");
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
  // Nothing in this class sets the scale back, so resuming is left to other code.
  platform::Time::TimeScale(0.0f);
  RequestInterstitial();
}

void MainScreenPanel::NextMusicButtonClick() {
  if (MusicPlayController* music = MusicPlayController::Instance()) music->NextPlayShely();
  RequestInterstitial();
}

}  // namespace TeamplateGame
