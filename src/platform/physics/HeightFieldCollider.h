#pragma once
// A static terrain from a grid of heights: columns along X, rows along Z, centred on the
// object, cellSize metres apart.
#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class HeightFieldCollider : public Collider {
 public:
  TIDECROSS_CLONEABLE(HeightFieldCollider)
  // heights[row * columns + column]; needs at least 2 x 2 samples.
  void SetHeights(int columns, int rows, std::vector<float> heights, float cellSize);
  bool CanBeDynamic() const override { return false; }
  ShapePtr CreateShape(glm::vec3 scale) const override;

 private:
  int columns_ = 0;
  int rows_ = 0;
  float cellSize_ = 1.0f;
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
  std::vector<float> heights_;
};

}  // namespace platform
