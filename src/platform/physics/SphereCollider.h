#pragma once
// A sphere collider; non-uniform scale uses the largest axis.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  TIDECROSS_CLONEABLE(SphereCollider)
  float Radius() const { return radius_; }
  void Radius(float radius);
  ShapePtr CreateShape(glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace platform
