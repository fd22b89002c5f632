/*
 * Sets up the home scene in two steps and then answers the back key. Awake drops any network
 * connection and creates the preview car; Start aims the camera at that car and reports the
 * settings, so it relies on Awake having run. House ads open panels through a static function that
 * looks up the scene's panel table and stack. The back key goes to back buttons first, and reaches
 * the exit question only when the panel stack is empty.
 */
#include "foundation/HomeSceneManager.h"

#include "cars/CarDataManager.h"
#include "foundation/BackButton.h"
#include "foundation/ConfirmationPanel.h"
#include "foundation/GameConstant.h"
#include "foundation/GameSettingManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/netview/NetworkService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/ads/HouseAds.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

namespace {

// Events are dropped silently when there is no analytics instance, so callers need no check of
// their own.
void Send(std::string_view event) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SendEvent(event);
}

}  // namespace

void HomeSceneManager::Awake() {
  SetInstance();
  if (auto* network = platform::FindService<platform::netview::NetworkService>();
      network != nullptr && network->Client().State() != platform::net::ClientState::Disconnected)
    network->Client().Disconnect();
  // The car has to exist before Start, where SetVehicleCamerTarget reads currentCar.
  SpawnPreviewCar();
  if (auto* ui = platform::FindService<platform::ui::UiSystem>())
    ui->Events().onBack.Add(*this, [this] { OnBackKey(); });
}

void HomeSceneManager::SpawnPreviewCar() {
  CarDataManager* cars = CarDataManager::Instance();
  const platform::GameObject* at = CarReference.Get();
  // Either one missing leaves the scene running without a car; when both are, the log names only
  // the CarDataManager.
  if (cars == nullptr || at == nullptr) {
    platform::Log::Error("HomeSceneManager: {}; the showroom stays empty",
                         cars == nullptr ? "no CarDataManager on the persistent root" : "no CarReference");
    return;
  }
  cars->CreateCar(0, at->transform());  // home always starts at car 0
  cars->FixedRotationCarAndPostion();
}

void HomeSceneManager::Start() {
  SetCinemaVehicleCamera();
  SetVehicleCamerTarget();
  SeAnalaticsValues();
  // OpenHomePanel is static and captures no manager, so the registered opener holds no pointer to
  // this object.
  SetHousePanelOpener(OpenHomePanel);
}

bool HomeSceneManager::OpenHomePanel(const std::string& name) {
  // Looked up at each tap: once the home scene is gone both read null and nothing opens.
  UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
  UiHomeSceneController* stack = UiHomeSceneController::Instance();
  UiHomeSceneReferences::Panel* panel = panels ? panels->Find(name) : nullptr;
  if (!stack || !panel || !panel->Get()) return false;
  // An empty stack means no panel has been opened over the main one, so the main panel is the one
  // to cover.
  platform::GameObject* showing =
      stack->currentPanel.empty() ? panels->MainHomeScenePanel.Get() : stack->currentPanel.back().Get();
  // Already on top counts as success, and returning here keeps the panel from being opened over
  // itself.
  if (showing == panel->Get()) return true;
  stack->OpenClosePanel(panel->Get(), showing);
  return true;
}

void HomeSceneManager::SetCinemaVehicleCamera() {
  if (platform::VehicleCamera* camera = Vehicle_Camera.Get()) {
    camera->CinematicSwitchCount(kCinematicSwitchCount);
    camera->cameraMode = platform::VehicleCamera::Mode::Cinematic;
  }
}

void HomeSceneManager::SetTPSVehicleCamera() {
  if (platform::VehicleCamera* camera = Vehicle_Camera.Get()) {
    camera->CinematicSwitchCount(kThirdPersonSwitchCount);
    camera->cameraMode = platform::VehicleCamera::Mode::Chase;
  }
}

void HomeSceneManager::SetVehicleCamerTarget() {
  platform::VehicleCamera* camera = Vehicle_Camera.Get();
  const CarDataManager* cars = CarDataManager::Instance();
  if (camera != nullptr && cars != nullptr) camera->SetTarget(cars->currentCar.Get());
}

void HomeSceneManager::SeAnalaticsValues() {
  const GameSettingManager* settings = GameSettingManager::Instance();
  if (settings == nullptr) return;
  // The value is appended directly to the event name, so each choice is an event of its own:
  // scheme 2 ends in "2".
  Send(std::string(GameConstant::Controls_analaytics) + std::to_string(settings->Controls()));
  Send(std::string(GameConstant::Quality_analaytics) + std::to_string(settings->Quality()));
  Send(std::string(GameConstant::Language_analaytics) + std::to_string(settings->Language()));
}

void HomeSceneManager::OnBackKey() {
  // One press does one thing: if a back button took it, the exit question must not appear as well.
  if (BackButton::PressNewest()) return;
  const UiHomeSceneController* stack = UiHomeSceneController::Instance();
  // With a panel still open and no back button to press, the key does nothing. A scene without a
  // stack goes straight to the question.
  if (stack == nullptr || stack->CurrentPanel().empty()) AskToExit();
}

void HomeSceneManager::AskToExit() {
  Send(GameConstant::EscapeExitButton_analaytics);
  ConfirmationPanel* question = ConfirmationPanel::Instance();
  if (question == nullptr) return;
  // The answers may arrive after this scene is gone, so they hold a Ref and check it instead of
  // capturing this.
  platform::Ref<HomeSceneManager> self(this);
  question->ShowConfirmationPanel(
      "Exit_Message",
      [self] {
        if (HomeSceneManager* home = self.Get()) home->ExitFromGame();
      },
      [self] {
        if (HomeSceneManager* home = self.Get()) home->DontExtFromGame();
      });
}

void HomeSceneManager::ExitFromGame() {
  // Sent before Quit, while the game is still running.
  Send(GameConstant::ExitGame_analaytics);
  platform::Application::Quit();
}

void HomeSceneManager::DontExtFromGame() { Send(GameConstant::DontExitButton_analaytics); }

}  // namespace TeamplateGame
