#pragma once
// The car camera: a third-person chase view that trails the car with damped height and
// turn, or a cinematic mode that cuts between viewpoints around the car. It moves its
// own object; a Camera component on the same object renders from there.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class VehicleCamera : public Component {
 public:
  TIDECROSS_CLONEABLE(VehicleCamera)
  enum class Mode { Chase, Cinematic };

  Ref<GameObject> playerCar;  // the target followed
  Mode cameraMode = Mode::Chase;
  float distance = 6.5f;             // m behind the car
  float height = 2.2f;               // m above it
  float lookAtHeight = 0.8f;         // the point looked at, above the car's origin
  float heightDamping = 3.0f;        // 1/s
  float rotationDamping = 3.0f;      // 1/s
  float cinematicSwitchTime = 4.0f;  // s between cuts
  float cinematicDistance = 9.0f;

  void SetTarget(GameObject* car);
  // Chase <-> cinematic.
  void ChangeCamera();
  // Cuts made in cinematic mode so far.
  int CinematicSwitchCount() const { return switches_; }

  void LateUpdate() override;

 private:
  void Chase(float dt, const GameObject& car);
  void Cinematic(float dt, const GameObject& car);

  float yaw_ = 0.0f;
  float currentHeight_ = 0.0f;
  bool placed_ = false;
  float cinematicTimer_ = 0.0f;
  int switches_ = 0;
};

}  // namespace platform
