/*
 * Holds the upkeep of triangle meshes: identity, normals, bounds and blend shapes. Each
 * constructed or copied mesh takes a fresh id, and MarkChanged raises the version and refits the
 * bounds after the streams were edited. ApplyBlendShapes writes a deformed copy of the positions
 * and normals into another mesh and ends with the same MarkChanged.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace platform {
namespace {
uint64_t NextMeshId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(NextMeshId()) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      tangents(other.tangents),
      joints(other.joints),
      weights(other.weights),
      indices(other.indices),
      subMeshes(other.subMeshes),
      blendShapes(other.blendShapes),
      id_(NextMeshId()),
      bounds_(other.bounds_) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    // The defaulted move takes over id and version too, so the copy is first given this mesh's id
    // and its next version. The target thus stays the same mesh with newer contents.
    Mesh copy(other);
    copy.id_ = id_;
    copy.version_ = version_ + 1;
    *this = std::move(copy);
  }
  return *this;
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // The cross product is left unnormalised, so larger triangles weigh more: legs of 1 and 1 add
    // length 1, legs of 2 and 2 add length 4.
    const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (glm::vec3& n : normals) {
    const float len = glm::length(n);
    // A vertex used by no triangle, or whose sums cancel out, gets an upward normal instead of a
    // division by zero.
    n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
  }
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  bounds_.min = bounds_.max = positions.front();
  for (const glm::vec3& p : positions) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
}

void Mesh::EnsureSubMesh() {
  if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
  for (size_t i = 0; i < blendShapes.size(); ++i)
    if (blendShapes[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

void Mesh::MarkChanged() {
  ++version_;
  RecalculateBounds();
}

void ApplyBlendShapes(const Mesh& mesh, const std::vector<float>& weights, Mesh& out) {
  // Starting from the base streams each time keeps weights from adding up over calls; out must
  // therefore be a different mesh. At weight 0.5 an offset of 2 moves a vertex by 1.
  out.positions = mesh.positions;
  out.normals = mesh.normals;
  // Surplus weights are ignored, and shapes without a weight stay at rest.
  const size_t shapes = std::min(weights.size(), mesh.blendShapes.size());
  bool normalsMoved = false;
  for (size_t s = 0; s < shapes; ++s) {
    const float w = weights[s];
    if (w == 0.0f) continue;
    const BlendShape& shape = mesh.blendShapes[s];
    for (size_t v = 0; v < out.positions.size() && v < shape.deltaPositions.size(); ++v)
      out.positions[v] += shape.deltaPositions[v] * w;
    for (size_t v = 0; v < out.normals.size() && v < shape.deltaNormals.size(); ++v) {
      out.normals[v] += shape.deltaNormals[v] * w;
      normalsMoved = true;
    }
  }
  if (normalsMoved)
    for (glm::vec3& n : out.normals) n = glm::normalize(n);
  out.MarkChanged();
}

}  // namespace platform
