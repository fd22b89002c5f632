/*
 * Connects the on-foot buttons and stick to the current character and handles getting into the
 * car. The CharacterInput is looked up through CharacterDataManager at each use, because the
 * character is created apart from this panel and may be replaced. Getting in reverses the driving
 * panel's exit.
 */
#include "gameplay/controls/CharacterControlsPanel.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "gameplay/controls/CharacterDataManager.h"
#include "platform/character/CharacterInput.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

void CharacterControlsPanel::Start() {
  if (platform::ui::Button* button = EnterCarButton.Get())
    button->onClick.Add(*this, [this] { EnterCarButtonEvent(); });
  if (platform::ui::Button* button = JumpButton.Get())
    button->onClick.Add(*this, [this] { JumpButtonClick(); });
}

namespace {

platform::CharacterInput* CharacterControls() {
  const CharacterDataManager* characters = CharacterDataManager::Instance();
  platform::GameObject* character = characters ? characters->CurrentCharacter.Get() : nullptr;
  return character ? character->GetComponent<platform::CharacterInput>() : nullptr;
}

}  // namespace

void CharacterControlsPanel::OnEnable() {
  // Assigned on each enable, so a character made since the panel was last shown gets the stick
  // too.
  if (platform::CharacterInput* input = CharacterControls()) input->stick = Stick;
}

void CharacterControlsPanel::JumpButtonClick() {
  if (platform::CharacterInput* input = CharacterControls()) input->jumpRequested = true;
}

void CharacterControlsPanel::EnterCarButtonEvent() {
  CharacterDataManager* characters = CharacterDataManager::Instance();
  // Checked first so that a level without a character keeps its panels and cameras as they are.
  if (!characters || !characters->HasCharacter()) return;
  if (const UIGamePlayReferenes* ui = UIGamePlayReferenes::Instance()) {
    if (platform::GameObject* panel = ui->CharacterControlPanel.Get()) panel->SetActive(false);
    if (platform::GameObject* panel = ui->CarControlPanel.Get()) panel->SetActive(true);
  }
  // SwitchCamera is a toggle, so it must run exactly once per change; a second call would bring
  // the on-foot view back.
  if (CameraRferenceManager* cameras = CameraRferenceManager::Instance()) cameras->SwitchCamera();
  const GamePlayManager* manager = GamePlayManager::Instance();
  // Releases the full handbrake that ParkVehicle set on getting out; the pedals and steering were
  // zeroed there already.
  if (platform::VehicleController* vehicle = manager ? manager->CurrentVehicle() : nullptr)
    vehicle->handbrakeInput = 0.0f;
  characters->ActiveCharacter(false);
}

}  // namespace TeamplateGame
