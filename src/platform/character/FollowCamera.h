#pragma once
// The third-person free-look camera: orbits a target under mouse or finger drag, keeps a
// distance, and pulls in when a wall stands between it and the target so it never looks
// from inside geometry. It moves its own object; a Camera on it renders.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class FollowCamera : public Component {
 public:
  TIDECROSS_CLONEABLE(FollowCamera)

  float distance = 4.0f;     // m from the pivot
  float pivotHeight = 1.5f;  // m above the target's origin
  float minPitch = -30.0f;   // degrees
  float maxPitch = 70.0f;
  float dragSensitivity = 0.2f;  // degrees per pixel dragged
  float collisionRadius = 0.2f;  // m kept clear of walls
  bool readInput = true;         // false: only Orbit() turns it

  // Follows this object from now on (none: stays where it is).
  void SetTarget(GameObject* target);
  GameObject* Target() const { return target_.Get(); }
  // Turns the view by these angles (yaw right, pitch up), within the pitch limits.
  void Orbit(float yawDegrees, float pitchDegrees);
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }

  void LateUpdate() override;

 private:
  Ref<GameObject> target_;
  float yaw_ = 0.0f;
  float pitch_ = 15.0f;
};

}  // namespace platform
