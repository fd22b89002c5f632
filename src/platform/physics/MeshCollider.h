#pragma once
// A collider from a triangle mesh: static triangles, or their convex hull (which may move
// with a body).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleMesh;

namespace platform {

class MeshCollider : public Collider {
 public:
  TIDECROSS_CLONEABLE(MeshCollider)
  MeshCollider();
  MeshCollider(const MeshCollider& other);
  ~MeshCollider() override;

  // Vertices in the object's local space; three indices per triangle.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  bool Convex() const { return convex_; }
  void Convex(bool convex);
  bool CanBeDynamic() const override { return convex_; }
  ShapePtr CreateShape(glm::vec3 scale) const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
  bool convex_ = false;
  mutable std::vector<std::unique_ptr<btTriangleMesh>> meshes_;  // kept alive for their shapes
};

}  // namespace platform
