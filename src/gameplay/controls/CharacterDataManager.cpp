#include "gameplay/controls/CharacterDataManager.h"

#include "foundation/PlayTypeManager.h"
#include "gameplay/CarPointsReference.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {
namespace {

// The current car's get-out point, or the car itself when it has none.
const platform::Transform* GetOutPoint() {
  const platform::GameObject* car = GamePlayManager::PlayerCar();
  if (!car) return nullptr;
  const CarPointsReference* points = car->GetComponent<CarPointsReference>();
  const platform::GameObject* getOut = points ? points->GetOutTransform.Get() : nullptr;
  return getOut ? &getOut->transform() : &car->transform();
}

}  // namespace

void CharacterDataManager::SpawnCharceter(const platform::Transform& valueTransform) {
  CurrentCharacter = {};
  const PlayTypeManager* playType = PlayTypeManager::Instance();
  if (!playType || playType->currentPLayType != Playtype::FreePlayType) return;
  platform::GameObject* character =
      platform::Instantiate(CharacterTemplate, valueTransform.Position(), valueTransform.Rotation());
  if (!character) {
    platform::Log::Error("CharacterDataManager: no template \"{}\"", CharacterTemplate);
    return;
  }
  CurrentCharacter = character->GetRef();
  SetTargetCamera();
}

void CharacterDataManager::ActiveCharacter(bool value) {
  platform::GameObject* character = CurrentCharacter.Get();
  if (!character) return;
  character->SetActive(value);
  ResetTransform();
}

void CharacterDataManager::ResetTransform() {
  platform::GameObject* character = CurrentCharacter.Get();
  const platform::Transform* point = GetOutPoint();
  if (character && point) character->transform().Position(point->Position());
}

void CharacterDataManager::SetTargetCamera() {
  if (CameraRferenceManager* cameras = CameraRferenceManager::Instance())
    cameras->SetFreeLockCameraTarget(CurrentCharacter.Get());
}

}  // namespace TeamplateGame
