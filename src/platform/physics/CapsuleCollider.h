#pragma once
// A capsule collider along one local axis (0 X, 1 Y, 2 Z); height includes both caps.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  TIDECROSS_CLONEABLE(CapsuleCollider)
  float Radius() const { return radius_; }
  void Radius(float radius);
  float Height() const { return height_; }
  void Height(float height);
  int Direction() const { return direction_; }
  void Direction(int axis);
  ShapePtr CreateShape(glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace platform
