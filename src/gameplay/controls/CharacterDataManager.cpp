/*
 * Makes the on-foot character, locally or through the network, and keeps the references the other
 * methods work from. SpawnCharceter fills them and aims the third-person camera at the result.
 * ActiveCharacter later shows or hides that character and ends by placing it at the player car's
 * get-out point; when there is a network part, visibility goes through it and not straight to the
 * object.
 */
#include "gameplay/controls/CharacterDataManager.h"

#include "foundation/PlayTypeManager.h"
#include "gameplay/CarPointsReference.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/cameras/CameraRferenceManager.h"
#include "online/TpsNetwork.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"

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

bool InConnectedRoom() {
  platform::netview::NetworkService* network = platform::FindService<platform::netview::NetworkService>();
  // Both tests matter: a room whose connection has dropped counts as no room, which sends
  // ActiveCharacter down its local path.
  return network != nullptr && network->Client().InRoom() && network->Client().IsConnected();
}

}  // namespace

void CharacterDataManager::SpawnCharceter(const platform::Transform& valueTransform) {
  // Cleared ahead of the checks, so a refused or failed spawn leaves HasCharacter() false and not
  // answering for the earlier character.
  CurrentCharacter = {};
  CurrentTpsNetwork = {};
  const PlayTypeManager* playType = PlayTypeManager::Instance();
  const Playtype type = playType ? playType->currentPLayType : Playtype::NonPlay;
  const bool inRoom = InConnectedRoom();
  const bool online = inRoom && type == Playtype::OnlineType;
  // Two combinations pass: online play in a connected room and free play outside one. Free play
  // inside a room stops at inRoom, and online play without a room stops at the type test.
  if (!online && (inRoom || type != Playtype::FreePlayType)) return;
  platform::GameObject* character =
      online ? platform::netview::NetworkInstantiate(CharacterTemplate, valueTransform.Position(),
                                                     valueTransform.Rotation(), 0, {})
             : platform::Instantiate(CharacterTemplate, valueTransform.Position(), valueTransform.Rotation());
  if (!character) {
    platform::Log::Error("CharacterDataManager: no character made from \"{}\"", CharacterTemplate);
    return;
  }
  CurrentCharacter = character->GetRef();
  // Stays empty in free play, and that emptiness is what makes ActiveCharacter switch the object
  // directly.
  if (online) CurrentTpsNetwork = character->GetComponent<TpsNetwork>();
  SetTargetCamera();
}

void CharacterDataManager::ActiveCharacter(bool value) {
  platform::GameObject* character = CurrentCharacter.Get();
  if (!character) return;
  // The player's own character in a room is shown or hidden on every member's screen; with
  // the connection gone, here only, and its network part keeps the state for the rejoin.
  if (TpsNetwork* network = CurrentTpsNetwork.Get(); !network)
    character->SetActive(value);
  else if (network->isMine && InConnectedRoom())
    network->SetActiveCharacter(value);
  else
    network->ActiveCharacter(value);
  // Runs on hiding as well as showing. The car may have been driven since the last call, so the
  // position is read again each time.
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
