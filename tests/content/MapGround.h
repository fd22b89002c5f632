// The ground a car drives on in a map model: every static ground collider (the terrain's height
// field and the bridge decks' meshes) in the map root's frame, asked for its height under a point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ContentFiles.h"

namespace content_test {

class MapGround {
 public:
  // Which meshes make the surface: by default the static ground colliders.
  using Pick = bool (*)(const tinygltf::Model& model, int node);
  static bool GroundCollider(const tinygltf::Model& model, int node);
  MapGround(const tinygltf::Model& model, int root, Pick pick = GroundCollider);

  // Height (engine y) of the highest ground surface at (x, z), or nullopt off every collider.
  std::optional<double> HeightAt(double x, double z) const;
  // Half the ground's extent along x and z: the terrain ends at +-half.
  double HalfExtentX() const { return (hi_[0] - lo_[0]) / 2; }
  double HalfExtentZ() const { return (hi_[1] - lo_[1]) / 2; }
  size_t TriangleCount() const { return tris_.size(); }

 private:
  struct Triangle {
    std::array<double, 3> a, b, c;
  };
  void Add(const tinygltf::Model& model, int node, const Mat4& frame, Pick pick);

  std::vector<Triangle> tris_;
  std::array<double, 2> lo_{1e9, 1e9}, hi_{-1e9, -1e9};
  static constexpr double kCell = 8.0;
  static constexpr int kCells = 128;  // a 1 km square around the origin
  std::vector<std::vector<size_t>> grid_ = std::vector<std::vector<size_t>>(kCells * kCells);
};

// World positions of a route node's waypoints by index (the file lists siblings by name, so
// "Waypoint_100" comes before "Waypoint_11"), up to the first missing index.
std::vector<std::array<double, 3>> Waypoints(const tinygltf::Model& model, int root, int route,
                                             const std::string& pattern);

// Whether a point (map root frame) lies inside a box collider node (extras size, centre at the node).
bool InsideBox(const tinygltf::Model& model, int root, int box, const std::array<double, 3>& p);

// Distance along a ray (unit direction, map root frame) to a box of the given full size centred
// at `centre` in a node's frame; nullopt when it misses.
std::optional<double> RayBox(const Mat4& frame, const std::array<double, 3>& centre,
                             const nlohmann::json& size, const std::array<double, 3>& origin,
                             const std::array<double, 3>& dir);

// The heights of every car's sinking probe and rope anchor above the ground it stands on (the
// models stand on their wheels at y = 0), by car name in catalogue order.
struct CarPoints {
  std::string name;
  double probe = 0, anchor = 0;
};
std::vector<CarPoints> CarHeights();

// The float3 positions and the triangle indices of a mesh's primitives, merged.
void MeshTriangleList(const tinygltf::Model& model, int mesh, std::vector<std::array<float, 3>>& positions,
                      std::vector<uint32_t>& indices);

}  // namespace content_test
