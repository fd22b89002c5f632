#pragma once
// One of the vehicle controller's wheels: wraps the engine wheel collider on the same
// object, carries the camber and the wheel model it poses every frame, and reports the
// smoke a slipping tyre makes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/LookupCache.h"

namespace platform {

class Transform;
class WheelCollider;

class VehicleWheel : public Component {
 public:
  TIDECROSS_CLONEABLE(VehicleWheel)

  float camber = 0.0f;         // degrees, top of the wheel outwards for positive values
  Ref<GameObject> wheelModel;  // the visual wheel, posed to the collider every frame

  WheelCollider* Collider() const;
  // 0..1: how hard the tyre slips (drives the smoke and the squeal).
  float SlipAmount() const;
  // True for the car's right side (+x), which mirrors the camber.
  bool RightSide() const;

  void LateUpdate() override;

 private:
  LookupCache<WheelCollider> collider_;
};

}  // namespace platform
