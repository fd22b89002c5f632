/*
 * Flips a playable scene between its two camera objects by activating one and deactivating the
 * other, and hands the follow target to the third-person camera through the component cached in
 * freeLookCam.
 */
#include "gameplay/cameras/CameraRferenceManager.h"

#include "platform/character/FollowCamera.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void CameraRferenceManager::Awake() {
  SetInstance();
  if (platform::GameObject* tps = TPSCamera.Get()) freeLookCam = tps->GetComponent<platform::FollowCamera>();
}

void CameraRferenceManager::SwitchCamera() {
  const platform::GameObject* tps = TPSCamera.Get();
  // Taken once, before either object changes, because the first call below alters what
  // ActiveSelf() would report to the second.
  const bool tpsLive = tps && tps->ActiveSelf();
  ActiveTpsCamera(!tpsLive);
  ActiveVehicleCamera(tpsLive);
}

void CameraRferenceManager::ActiveTpsCamera(bool value) {
  if (platform::GameObject* tps = TPSCamera.Get()) tps->SetActive(value);
}

void CameraRferenceManager::ActiveVehicleCamera(bool value) {
  if (platform::GameObject* car = VehicleCamera.Get()) car->SetActive(value);
}

void CameraRferenceManager::SetFreeLockCameraTarget(platform::GameObject* target) {
  // A scene builder may name the camera after this component was created.
  if (!freeLookCam)
    if (platform::GameObject* tps = TPSCamera.Get())
      freeLookCam = tps->GetComponent<platform::FollowCamera>();
  if (platform::FollowCamera* camera = freeLookCam.Get()) camera->SetTarget(target);
}

}  // namespace TeamplateGame
