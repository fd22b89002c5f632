#pragma once
// In the home scene: switches between the free orbit camera round the garage and the car
// camera. The class-wide instance keeps its historical spelling, instamce().
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class SwitchCameraManager : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(SwitchCameraManager)
  platform::Ref<platform::GameObject> CameraMove;     // the orbit camera
  platform::Ref<platform::GameObject> VehicleCamera;  // the car camera

  static SwitchCameraManager* instamce() { return instance_.Get(); }

  void Awake() override { instance_ = this; }
  // Car camera on → orbit camera; otherwise → car camera.
  void SwitchCamera();
  void ActiveVehicleCamera(bool active);
  void ActiveCameraMove(bool active);

 private:
  static inline platform::Ref<SwitchCameraManager> instance_;
};

}  // namespace TeamplateGame
