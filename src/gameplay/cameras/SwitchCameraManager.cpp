/*
 * Toggles the home scene between two camera objects; both setters write the pair with opposite
 * flags, so the last call decides which is on.
 */
#include "gameplay/cameras/SwitchCameraManager.h"

#include "platform/core/GameObject.h"

namespace TeamplateGame {
namespace {

void SetActive(platform::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SwitchCameraManager::SwitchCamera() {
  const platform::GameObject* car = VehicleCamera.Get();
  // An inactive car camera gives false here, which turns CameraMove off and VehicleCamera on.
  ActiveCameraMove(car && car->ActiveSelf());
}

void SwitchCameraManager::ActiveVehicleCamera(bool active) {
  SetActive(CameraMove.Get(), !active);
  SetActive(VehicleCamera.Get(), active);
}

void SwitchCameraManager::ActiveCameraMove(bool active) {
  SetActive(CameraMove.Get(), active);
  SetActive(VehicleCamera.Get(), !active);
}

}  // namespace TeamplateGame
