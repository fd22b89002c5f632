#pragma once
// Owning pointer to a Bullet shape; a compound owns its children and deletes them with it.
#include <memory>

class btCollisionShape;

namespace platform {

struct ShapeDeleter {
  void operator()(btCollisionShape* shape) const;
};
using ShapePtr = std::unique_ptr<btCollisionShape, ShapeDeleter>;

}  // namespace platform
