// The concrete colliders' shapes.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

btVector3 Bt(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }
// Absolute values make a mirrored axis count by its size: a scale of (1, -3, 2) gives 3.
float MaxAbs(glm::vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

}  // namespace

// A btCompoundShape does not own its children, so they are freed here first, recursively in case a
// child is itself a compound. HeightFieldCollider relies on this, as it hands out only the outer
// compound.
void ShapeDeleter::operator()(btCollisionShape* shape) const {
  if (auto* compound = dynamic_cast<btCompoundShape*>(shape))
    for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) (*this)(compound->getChildShape(i));
  delete shape;
}

void BoxCollider::Size(glm::vec3 size) {
  // A zero or negative side becomes 1e-3, so the box never collapses to a plane.
  size_ = glm::max(size, glm::vec3(1e-3f));
  ShapeChanged();
}

ShapePtr BoxCollider::CreateShape(glm::vec3 scale) const {
  // btBoxShape wants half extents: size (2, 1, 4) at scale (1, -2, 1) gives (1, 1, 2).
  return ShapePtr(new btBoxShape(Bt(glm::abs(size_ * scale) * 0.5f)));
}

void SphereCollider::Radius(float radius) {
  radius_ = std::max(radius, 1e-3f);
  ShapeChanged();
}

ShapePtr SphereCollider::CreateShape(glm::vec3 scale) const {
  return ShapePtr(new btSphereShape(radius_ * MaxAbs(scale)));
}

void CapsuleCollider::Radius(float radius) {
  radius_ = std::max(radius, 1e-3f);
  ShapeChanged();
}

void CapsuleCollider::Height(float height) {
  height_ = std::max(height, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::Direction(int axis) {
  // CreateShape indexes the scale vector with this value, so it has to stay within 0 to 2.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

// The height spans the whole capsule, caps included, while Bullet wants only the cylinder between
// the caps. Radius 0.5 and height 2 along y at scale (1, 2, 1) give r = 0.5 and a cylinder of 4 -
// 1 = 3. A height under two radii clamps the cylinder to 0, which leaves a sphere.
ShapePtr CapsuleCollider::CreateShape(glm::vec3 scale) const {
  const glm::vec3 s = glm::abs(scale);
  const float along = s[direction_];
  const float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
  const float r = radius_ * across;
  const float cylinder = std::max(height_ * along - 2.0f * r, 0.0f);
  if (direction_ == 0) return ShapePtr(new btCapsuleShapeX(r, cylinder));
  if (direction_ == 2) return ShapePtr(new btCapsuleShapeZ(r, cylinder));
  return ShapePtr(new btCapsuleShape(r, cylinder));
}

// The built triangle meshes in meshes_ are not copied, since they back the shapes of the other
// collider; the copy builds its own.
MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), vertices_(other.vertices_), indices_(other.indices_), convex_(other.convex_) {}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    Log::Warning("MeshCollider: {} indices is not a whole number of triangles; the last {} are dropped",
                 indices.size(), indices.size() % 3);
    indices.resize(indices.size() - indices.size() % 3);
  }
  // Checking each index here lets CreateShape read vertices_ without bounds checks. An empty index
  // list passes, which suits a convex mesh, as that uses the vertices alone.
  const auto bad =
      std::find_if(indices.begin(), indices.end(), [&](uint32_t i) { return i >= vertices.size(); });
  if (bad != indices.end()) {
    Log::Error("MeshCollider: index {} is past the {} vertices; mesh left empty", *bad, vertices.size());
    vertices.clear();
    indices.clear();
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
}

void MeshCollider::Convex(bool convex) {
  convex_ = convex;
  ShapeChanged();
}

ShapePtr MeshCollider::CreateShape(glm::vec3 scale) const {
  if (vertices_.empty()) return ShapePtr(new btEmptyShape());
  if (convex_) {
    auto* hull = new btConvexHullShape();
    // Passing false puts off the bounds update, which then runs once after the loop instead of for
    // each point.
    for (glm::vec3 v : vertices_) hull->addPoint(Bt(v * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return ShapePtr(hull);
  }
  if (indices_.empty()) return ShapePtr(new btEmptyShape());
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  for (size_t i = 0; i + 2 < indices_.size(); i += 3)
    mesh->addTriangle(Bt(vertices_[indices_[i]] * scale), Bt(vertices_[indices_[i + 1]] * scale),
                      Bt(vertices_[indices_[i + 2]] * scale));
  // The BVH shape keeps a bare pointer to the triangle mesh, so meshes_ must hold the mesh for as
  // long as the shape is in use. A third build drops the oldest entry, so at most two shapes from
  // this collider may be alive at once.
  ShapePtr shape(new btBvhTriangleMeshShape(mesh.get(), true));
  meshes_.push_back(std::move(mesh));
  if (meshes_.size() > 2) meshes_.erase(meshes_.begin());  // the live shape and the one being replaced
  return shape;
}

void HeightFieldCollider::SetHeights(int columns, int rows, std::vector<float> heights, float cellSize) {
  // The sign checks come first, so the casts to size_t see only positive counts and the product is
  // not computed in int. A rejected call leaves the earlier grid in place.
  if (columns < 2 || rows < 2 || heights.size() != size_t(columns) * size_t(rows) || cellSize <= 0.0f) {
    Log::Error("HeightFieldCollider: {} x {} samples with {} heights and cell {} do not make a grid; ignored",
               columns, rows, heights.size(), cellSize);
    return;
  }
  columns_ = columns;
  rows_ = rows;
  cellSize_ = cellSize;
  heights_ = std::move(heights);
  const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
  ShapeChanged();
}

ShapePtr HeightFieldCollider::CreateShape(glm::vec3 scale) const {
  if (heights_.empty()) return ShapePtr(new btEmptyShape());
  // Bullet reads the samples in place through this pointer, so the shape depends on heights_
  // staying alive. The 1 selects y as the up axis.
  auto* field = new btHeightfieldTerrainShape(columns_, rows_, heights_.data(), btScalar(1.0), minHeight_,
                                              maxHeight_, 1, PHY_FLOAT, false);
  // Samples lie one unit apart by default, so the cell size goes into the x and z scaling only.
  field->setLocalScaling(btVector3(cellSize_ * scale.x, scale.y, cellSize_ * scale.z));
  // Bullet centres the field between its lowest and highest sample; put heights back where they are.
  auto* placed = new btCompoundShape(false, 1);
  // Samples from 2 to 6 at a y scale of 1.5 need a lift of (2 + 6) * 0.5 * 1.5 = 6. The compound
  // exists to carry this offset.
  btTransform offset(btQuaternion::getIdentity(),
                     btVector3(0, (minHeight_ + maxHeight_) * 0.5f * scale.y, 0));
  placed->addChildShape(offset, field);
  return ShapePtr(placed);
}

}  // namespace platform
