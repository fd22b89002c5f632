#pragma once
// A box collider of the given size, scaled with its object.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  TIDECROSS_CLONEABLE(BoxCollider)
  glm::vec3 Size() const { return size_; }
  void Size(glm::vec3 size);
  ShapePtr CreateShape(glm::vec3 scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace platform
