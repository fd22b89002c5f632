/*
 * Places the camera's own object each frame, either trailing the target or cutting between views
 * around it. LateUpdate picks Chase or Cinematic by mode, and both share placed_: while it is
 * false, the next frame jumps straight to its view instead of easing or counting a cut. SetTarget,
 * ChangeCamera and the counter setter clear it for that reason.
 */
#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// Yaw (radians about +Y) of a heading; 0 is forward (-z).
float YawOf(glm::vec3 forward) { return std::atan2(-forward.x, -forward.z); }

// Closes a share of the gap: rate 3 with dt 0.02 moves 6% of the way. The clamp stops a long frame
// from overshooting the goal.
float Approach(float from, float to, float rate, float dt) {
  return from + (to - from) * std::clamp(rate * dt, 0.0f, 1.0f);
}

float ApproachAngle(float from, float to, float rate, float dt) {
  // The remainder lies within half a turn either way, so the turn takes the short side: from 3.0
  // to -3.0 it is about +0.28 rad, not -6.
  float delta = std::remainder(to - from, 6.28318530718f);
  return from + delta * std::clamp(rate * dt, 0.0f, 1.0f);
}

}  // namespace

void VehicleCamera::SetTarget(GameObject* car) {
  playerCar = car;
  placed_ = false;
}

void VehicleCamera::ChangeCamera() {
  cameraMode = cameraMode == Mode::Chase ? Mode::Cinematic : Mode::Chase;
  cinematicTimer_ = 0.0f;
  placed_ = false;
}

void VehicleCamera::CinematicSwitchCount(int count) {
  // The count must not be negative, since AuthoredView casts it to an unsigned index.
  switches_ = std::max(count, 0);
  cinematicTimer_ = 0.0f;
  placed_ = false;
}

const GameObject* VehicleCamera::AuthoredView() const {
  std::vector<const GameObject*> live;
  for (const Ref<GameObject>& view : cinematicViewpoints)
    if (const GameObject* object = view.Get()) live.push_back(object);
  if (live.empty()) return nullptr;
  // The modulo runs over the viewpoints still alive: with three left, cut 4 uses the second.
  return live[static_cast<size_t>(switches_) % live.size()];
}

void VehicleCamera::LateUpdate() {
  const GameObject* car = playerCar.Get();
  if (!car) return;
  const float dt = Time::DeltaTime();
  if (cameraMode == Mode::Chase)
    Chase(dt, *car);
  else
    Cinematic(dt, *car);
}

void VehicleCamera::Chase(float dt, const GameObject& car) {
  const Transform& target = car.transform();
  const float wantedYaw = YawOf(target.Forward());
  const float wantedHeight = target.Position().y + height;
  if (!placed_) {
    yaw_ = wantedYaw;
    currentHeight_ = wantedHeight;
    placed_ = true;
  }
  yaw_ = ApproachAngle(yaw_, wantedYaw, rotationDamping, dt);
  currentHeight_ = Approach(currentHeight_, wantedHeight, heightDamping, dt);
  const glm::vec3 back(std::sin(yaw_), 0.0f, std::cos(yaw_));  // opposite of the heading
  glm::vec3 position = target.Position() + back * distance;
  position.y = currentHeight_;
  transform().Position(position);
  transform().LookAt(target.Position() + glm::vec3(0.0f, lookAtHeight, 0.0f));
}

void VehicleCamera::Cinematic(float dt, const GameObject& car) {
  cinematicTimer_ += dt;
  if (!placed_ || cinematicTimer_ >= cinematicSwitchTime) {
    // The first frame after a reset keeps the count, so a value set from outside shows its own
    // view first.
    if (placed_) ++switches_;
    cinematicTimer_ = 0.0f;
    placed_ = true;
  }
  const glm::vec3 centre = car.transform().Position();
  const glm::vec3 lookAt = centre + glm::vec3(0.0f, lookAtHeight, 0.0f);
  if (const GameObject* view = AuthoredView()) {
    transform().Position(view->transform().Position());
    transform().LookAt(lookAt);
    return;
  }
  // Each cut looks from a new side (the golden angle apart), drifting slowly around the car.
  const float angle = float(switches_) * 2.39996f + cinematicTimer_ * 0.15f;
  const glm::vec3 around(std::sin(angle), 0.0f, std::cos(angle));
  // The height cycles through 1.2, 2.0 and 2.8 m above the car's origin from cut to cut.
  transform().Position(centre + around * cinematicDistance +
                       glm::vec3(0.0f, 1.2f + 0.8f * float(switches_ % 3), 0.0f));
  transform().LookAt(lookAt);
}

}  // namespace platform
