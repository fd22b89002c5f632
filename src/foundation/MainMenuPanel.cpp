/*
 * Wires the menu's buttons in Start and sets the showroom cameras whenever the panel is enabled.
 * Settings, garage and screenshot panels open through OpenPanel, which hands the wanted panel and
 * the main menu panel to the panel controller. Managers are looked up at the moment of use, and a
 * step whose manager is missing is skipped.
 */
#include "foundation/MainMenuPanel.h"

#include "foundation/HomeSceneManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "gameplay/cameras/SwitchCameraManager.h"
#include "platform/core/GameObject.h"
#include "services/ads/AdsManager.h"
#include "services/links/GameLinks.h"
#include "services/links/OpenLinksHelper.h"

namespace TeamplateGame {

namespace {

// Takes a pointer to member, so a caller can name the panel without holding the references object.
// It is resolved only after both instances are found; if either is missing, nothing opens.
void OpenPanel(platform::Ref<platform::GameObject> UiHomeSceneReferences::*open) {
  UiHomeSceneController* stack = UiHomeSceneController::Instance();
  UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
  if (stack == nullptr || panels == nullptr) return;
  stack->OpenClosePanel((panels->*open).Get(), panels->MainHomeScenePanel.Get());
}

}  // namespace

void MainMenuPanel::OnEnable() {
  TimeDuration::OnEnable();
  if (HomeSceneManager* home = HomeSceneManager::Instance()) home->SetCinemaVehicleCamera();
  if (SwitchCameraManager* switcher = SwitchCameraManager::instamce()) switcher->ActiveVehicleCamera(true);
}

void MainMenuPanel::OnDisable() {
  // Set before the base call, so TimeDuration::OnDisable runs with the object's current name
  // already in the field.
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void MainMenuPanel::Start() {
  // A button left unset is skipped, so a scene need not have them all.
  const auto bind = [this](const ButtonRef& button, auto action) {
    if (platform::ui::Button* b = button.Get()) b->onClick.Add(*this, action);
  };
  // Captures which GameLinks field to read, not its text, so each click uses the address current
  // at that moment.
  const auto link = [](std::string GameLinks::*address) {
    return [address] { OpenLinksHelper::OpenLink(GameLinks::Current().*address); };
  };
  bind(startGameButton, [this] { StartGame(); });
  bind(settingGameButton, [this] { OpenSettings(); });
  bind(shareLinkGameButton, [] {});
  bind(rateUsButton, link(&GameLinks::OurGameLinkWeb));
  bind(ourGamesButton, link(&GameLinks::OurGooglePlayAppLinkWeb));
  bind(facebookButton, [] {
    GetAppIsInstalled::IsAppInstalled(std::string(GameLinks::FaceBookId));  // asked, and the answer unused
    OpenLinksHelper::OpenLink(GameLinks::Current().ourFaceBookPageWeb);
  });
  bind(youTubeButton, link(&GameLinks::ourYouTubePage));
  bind(inestegramButton, link(&GameLinks::ourInestegramPage));
}

// The garage opens before the interstitial is requested, and a missing camera or ads manager does
// not stop it from opening. The third-person camera set here replaces the cinematic one from
// OnEnable.
void MainMenuPanel::StartGame() {
  if (SwitchCameraManager* switcher = SwitchCameraManager::instamce()) switcher->SwitchCamera();
  OpenPanel(&UiHomeSceneReferences::GaragePanel);
  if (HomeSceneManager* home = HomeSceneManager::Instance()) home->SetTPSVehicleCamera();
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void MainMenuPanel::OpenSettings() { OpenPanel(&UiHomeSceneReferences::SettingPanel); }

void MainMenuPanel::ScreenShotButtonClick() { OpenPanel(&UiHomeSceneReferences::ScreenShotPanel); }

}  // namespace TeamplateGame
