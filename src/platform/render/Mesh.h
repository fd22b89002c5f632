#pragma once
// Triangle geometry shared by renderers (std::shared_ptr<Mesh>): vertex streams, one
// index range per sub-mesh (one material each), blend shapes and skinning weights.
// Edit the streams, then call MarkChanged() so the renderer uploads them again.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Axis-aligned box in the mesh's local space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// One shape key: offsets added to the base vertices at full weight.
struct BlendShape {
  std::string name;
  std::vector<glm::vec3> deltaPositions;
  std::vector<glm::vec3> deltaNormals;  // empty: normals unchanged
};

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  // A copy is a different mesh for the GPU cache (its own id).
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) = default;
  Mesh& operator=(Mesh&&) = default;

  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> tangents;   // xyz tangent, w handedness
  std::vector<glm::u16vec4> joints;  // skin joint indices, four per vertex
  std::vector<glm::vec4> weights;    // their weights (sum 1)
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  std::vector<BlendShape> blendShapes;

  // Flat-weighted vertex normals from the triangles.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }
  // One sub-mesh over every index when none was given.
  void EnsureSubMesh();
  int GetBlendShapeIndex(std::string_view shapeName) const;
  bool Skinned() const { return !joints.empty() && joints.size() == positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }

  void MarkChanged();
  uint64_t Version() const { return version_; }
  uint64_t Id() const { return id_; }

 private:
  uint64_t id_ = 0;
  uint64_t version_ = 1;
  Bounds bounds_;
};

// Positions and normals of mesh with the blend-shape weights applied (weights 0..1).
void ApplyBlendShapes(const Mesh& mesh, const std::vector<float>& weights, Mesh& out);

}  // namespace platform
