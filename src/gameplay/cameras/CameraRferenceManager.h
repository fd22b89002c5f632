#pragma once
// In a playable scene: switches between the car camera and the third-person camera that
// follows the on-foot character. Exactly one of the two objects is meant to be active.
#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"

namespace platform {
class FollowCamera;
}

namespace TeamplateGame {

class CameraRferenceManager : public SingleInstance<CameraRferenceManager> {
 public:
  TIDECROSS_CLONEABLE(CameraRferenceManager)
  platform::Ref<platform::GameObject> TPSCamera;
  platform::Ref<platform::GameObject> VehicleCamera;
  platform::Ref<platform::FollowCamera> freeLookCam;  // taken from TPSCamera at creation

  void Awake() override;
  // Decides by the third-person object alone: on → car camera; off → third-person camera.
  void SwitchCamera();
  void ActiveTpsCamera(bool value);
  void ActiveVehicleCamera(bool value);
  void SetFreeLockCameraTarget(platform::GameObject* target);
};

}  // namespace TeamplateGame
