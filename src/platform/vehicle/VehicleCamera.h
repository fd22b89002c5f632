#pragma once
// The car camera: a third-person chase view that trails the car with damped height and
// turn, or a cinematic mode that cuts between viewpoints around the car: authored ones
// (objects a scene places, in order) when it has them, otherwise views it picks round the car.
// It moves its own object; a Camera component on the same object renders from there.
#include <glm/vec3.hpp>
#include <vector>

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
  // Authored cinematic viewpoints: cut n sits at viewpoint n modulo their number, looking at
  // the car. Gone ones are skipped; with none left the camera picks its own views.
  std::vector<Ref<GameObject>> cinematicViewpoints;

  void SetTarget(GameObject* car);
  // Chase <-> cinematic.
  void ChangeCamera();
  // The cinematic cut counter: cuts made so far, which also chooses the current view.
  int CinematicSwitchCount() const { return switches_; }
  // Sets the counter (negative reads as 0) and cuts to its view at the next frame.
  void CinematicSwitchCount(int count);

  void LateUpdate() override;

 private:
  void Chase(float dt, const GameObject& car);
  void Cinematic(float dt, const GameObject& car);
  // The authored viewpoint of the current cut, or null.
  const GameObject* AuthoredView() const;

  float yaw_ = 0.0f;
  float currentHeight_ = 0.0f;
  bool placed_ = false;
  float cinematicTimer_ = 0.0f;
  int switches_ = 0;
};

}  // namespace platform
