#include "gameplay/controls/CharacterControlsPanel.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

void CharacterControlsPanel::Start() {
  if (platform::ui::Button* button = EnterCarButton.Get())
    button->onClick.Add(*this, [this] { EnterCarButtonEvent(); });
}

void CharacterControlsPanel::EnterCarButtonEvent() {
  CharacterDataManager* characters = CharacterDataManager::Instance();
  if (!characters || !characters->HasCharacter()) return;
  if (const UIGamePlayReferenes* ui = UIGamePlayReferenes::Instance()) {
    if (platform::GameObject* panel = ui->CharacterControlPanel.Get()) panel->SetActive(false);
    if (platform::GameObject* panel = ui->CarControlPanel.Get()) panel->SetActive(true);
  }
  if (CameraRferenceManager* cameras = CameraRferenceManager::Instance()) cameras->SwitchCamera();
  const GamePlayManager* manager = GamePlayManager::Instance();
  if (platform::VehicleController* vehicle = manager ? manager->CurrentVehicle() : nullptr)
    vehicle->handbrakeInput = 0.0f;
  characters->ActiveCharacter(false);
}

}  // namespace TeamplateGame
