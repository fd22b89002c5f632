/*
 * Answers geometric questions about loaded models: how high the ground is at a point, whether a
 * point lies in a box, where a ray enters one, and where a car's probe and anchor or a route's
 * waypoints sit. For the ground, the constructor walks the node tree, moves the triangles of
 * picked meshes into the root's frame and files them in a grid over x and z. A height lookup then
 * tests just the triangles of one cell. The other functions keep no state and take positions
 * through FrameOf and Apply, with y as height.
 */
#include "MapGround.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace content_test {
namespace {

// Barycentric height of a triangle over (x, z), or nullopt when the point is outside it.
std::optional<double> HeightOver(const std::array<double, 3>& a, const std::array<double, 3>& b,
                                 const std::array<double, 3>& c, double x, double z) {
  // Twice the signed area of the triangle seen from above. Dividing by it makes u and v the
  // weights of a and b for either winding, and c gets the rest.
  const double d = (b[2] - c[2]) * (a[0] - c[0]) + (c[0] - b[0]) * (a[2] - c[2]);
  if (std::abs(d) < 1e-12) return std::nullopt;  // vertical or degenerate
  const double u = ((b[2] - c[2]) * (x - c[0]) + (c[0] - b[0]) * (z - c[2])) / d;
  const double v = ((c[2] - a[2]) * (x - c[0]) + (a[0] - c[0]) * (z - c[2])) / d;
  // The small margin lets a point on an edge shared by two triangles count as inside despite
  // rounding; without it the point could fall between them.
  const double eps = 1e-9;
  if (u < -eps || v < -eps || u + v > 1 + eps) return std::nullopt;
  // For a = (0, 1, 0), b = (4, 5, 0), c = (0, 1, 4) and the point (1, 1), the weights are 0.5,
  // 0.25 and 0.25, which gives height 2.
  return u * a[1] + v * b[1] + (1 - u - v) * c[1];
}

int CellIndex(double v, double cell, int cells) {
  // Coordinate 0 falls in the middle cell. With cell 10 and 8 cells, 0.5 maps to 4 and -0.5 to 3;
  // floor is what keeps those two apart. Coordinates beyond the grid are clamped to the border
  // cells.
  return std::clamp(int(std::floor(v / cell)) + cells / 2, 0, cells - 1);
}

}  // namespace

// Appends to both lists without clearing them. Each primitive needs an index accessor and float
// positions.
void MeshTriangleList(const tinygltf::Model& model, int mesh, std::vector<std::array<float, 3>>& positions,
                      std::vector<uint32_t>& indices) {
  for (const auto& prim : model.meshes[size_t(mesh)].primitives) {
    // Indices in a primitive start from 0, so they are shifted past the vertices already stored:
    // after 24 vertices, index 0 becomes 24.
    const auto base = uint32_t(positions.size());
    const auto& pa = model.accessors[size_t(prim.attributes.at("POSITION"))];
    const auto& pv = model.bufferViews[size_t(pa.bufferView)];
    const unsigned char* p = model.buffers[size_t(pv.buffer)].data.data() + pv.byteOffset + pa.byteOffset;
    // A stride of 0 means tightly packed, which is 12 bytes for three floats.
    const size_t stride = pv.byteStride ? pv.byteStride : 12;
    for (size_t v = 0; v < pa.count; ++v) {
      std::array<float, 3> f;
      std::memcpy(f.data(), p + v * stride, 12);
      positions.push_back(f);
    }
    const auto& ia = model.accessors[size_t(prim.indices)];
    const auto& iv = model.bufferViews[size_t(ia.bufferView)];
    const unsigned char* q = model.buffers[size_t(iv.buffer)].data.data() + iv.byteOffset + ia.byteOffset;
    for (size_t k = 0; k < ia.count; ++k) {
      uint32_t i = 0;
      if (ia.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
        std::memcpy(&i, q + 4 * k, 4);
      else if (ia.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        uint16_t s;
        std::memcpy(&s, q + 2 * k, 2);
        i = s;
      } else {
        // The remaining index type is one byte wide.
        i = q[k];
      }
      indices.push_back(base + i);
    }
  }
}

// Has the arguments that Pick is called with. A node without a collider entry reads as an empty
// string and is not ground.
bool MapGround::GroundCollider(const tinygltf::Model& model, int node) {
  const std::string kind = Extras(model.nodes[size_t(node)]).value("collider", "");
  return kind == "mesh" || kind == "heightfield";
}

MapGround::MapGround(const tinygltf::Model& model, int root, Pick pick) {
  // in the root's own frame, as FrameOf
  Add(model, root, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, pick);
}

void MapGround::Add(const tinygltf::Model& model, int node, const Mat4& frame, Pick pick) {
  const auto& n = model.nodes[size_t(node)];
  if (!IsActive(n)) return;  // hidden layouts hold no ground
  // A node that is not picked adds no triangles, but its children are still visited below.
  if (n.mesh >= 0 && pick(model, node)) {
    std::vector<std::array<float, 3>> pos;
    std::vector<uint32_t> idx;
    MeshTriangleList(model, n.mesh, pos, idx);
    const auto world = [&](uint32_t i) { return Apply(frame, {pos[i][0], pos[i][1], pos[i][2]}); };
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
      const Triangle t{world(idx[k]), world(idx[k + 1]), world(idx[k + 2])};
      const size_t id = tris_.size();
      tris_.push_back(t);
      const double x0 = std::min({t.a[0], t.b[0], t.c[0]}), x1 = std::max({t.a[0], t.b[0], t.c[0]});
      const double z0 = std::min({t.a[2], t.b[2], t.c[2]}), z1 = std::max({t.a[2], t.b[2], t.c[2]});
      lo_ = {std::min(lo_[0], x0), std::min(lo_[1], z0)};
      hi_ = {std::max(hi_[0], x1), std::max(hi_[1], z1)};
      // A triangle is filed in every cell its bounding box touches, so a lookup needs only the one
      // cell that holds its point. Triangles beyond the grid land in border cells, where clamped
      // lookups also search.
      for (int i = CellIndex(x0, kCell, kCells); i <= CellIndex(x1, kCell, kCells); ++i)
        for (int j = CellIndex(z0, kCell, kCells); j <= CellIndex(z1, kCell, kCells); ++j)
          grid_[size_t(j * kCells + i)].push_back(id);
    }
  }
  for (int c : n.children) Add(model, c, Multiply(frame, LocalMatrix(model.nodes[size_t(c)])), pick);
}

std::optional<double> MapGround::HeightAt(double x, double z) const {
  std::optional<double> best;
  for (size_t id : grid_[size_t(CellIndex(z, kCell, kCells) * kCells + CellIndex(x, kCell, kCells))]) {
    const auto& t = tris_[id];
    // The highest surface wins, so a bridge hides the road beneath it. The result stays empty
    // where no triangle covers the point.
    if (const auto h = HeightOver(t.a, t.b, t.c, x, z); h && (!best || *h > *best)) best = h;
  }
  return best;
}

bool InsideBox(const tinygltf::Model& model, int root, int box, const std::array<double, 3>& p) {
  // the point in the box's own frame: its transform is a rotation and a move
  const Mat4 m = FrameOf(model, root, box);
  const std::array<double, 3> d{p[0] - m[12], p[1] - m[13], p[2] - m[14]};
  const auto size = Extras(model.nodes[size_t(box)])["size"];
  for (size_t axis = 0; axis < 3; ++axis) {
    // Dotting with a column of the matrix undoes the rotation, which holds only while the columns
    // have length 1, so the box must not be scaled. A size of 4 accepts -2 to 2, borders included.
    const double local = d[0] * m[4 * axis] + d[1] * m[4 * axis + 1] + d[2] * m[4 * axis + 2];
    if (std::abs(local) > size[axis].get<double>() / 2) return false;
  }
  return true;
}

// Cuts the ray down to the stretch that lies between each pair of opposite faces. The result is a
// multiple of dir, so it is a distance only when dir has length 1.
std::optional<double> RayBox(const Mat4& frame, const std::array<double, 3>& centre,
                             const nlohmann::json& size, const std::array<double, 3>& origin,
                             const std::array<double, 3>& dir) {
  const auto c = Apply(frame, centre);
  // Starting at 0 ignores hits behind the origin and makes a ray that begins inside the box return
  // 0.
  double lo = 0, hi = 1e9;
  for (size_t axis = 0; axis < 3; ++axis) {
    const std::array<double, 3> a{frame[4 * axis], frame[4 * axis + 1], frame[4 * axis + 2]};
    const double len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double half = size[axis].get<double>() / 2 * len;  // the node's scale stretches the box
    const double o =
        ((origin[0] - c[0]) * a[0] + (origin[1] - c[1]) * a[1] + (origin[2] - c[2]) * a[2]) / len;
    const double v = (dir[0] * a[0] + dir[1] * a[1] + dir[2] * a[2]) / len;
    // A ray parallel to these faces never crosses them, so it either lies between them all along
    // or misses the box. This also avoids a division by zero.
    if (std::abs(v) < 1e-12) {
      if (std::abs(o) > half) return std::nullopt;
      continue;
    }
    // For a box of half size 1 centred 10 ahead, o is -10 and the crossings are 9 and 11, so 9 is
    // returned.
    const double t0 = (-half - o) / v, t1 = (half - o) / v;
    lo = std::max(lo, std::min(t0, t1));
    hi = std::min(hi, std::max(t0, t1));
    if (lo > hi) return std::nullopt;
  }
  return lo;
}

// Heights are measured in each car's root frame, in catalogue order. A damaged model or a missing
// probe or anchor throws, so no partial list is returned.
std::vector<CarPoints> CarHeights() {
  std::vector<CarPoints> out;
  const auto names = LoadJson("naming.json")["car"];
  const auto catalogue = LoadJson("cars.json");
  for (const auto& car : catalogue["cars"]) {
    const std::string name = car["name"];
    const Glb glb = LoadGlb(ContentDir() / "models" / "Cars" / (name + ".glb"));
    if (!glb.ok) throw std::runtime_error(glb.error);
    const int root = SceneRoot(glb.model, name);
    const int probe = FindNode(glb.model, root, names["sinkProbe"]);
    const int anchor = FindNode(glb.model, root, names["ropeAnchor"]);
    if (root < 0 || probe < 0 || anchor < 0)
      throw std::runtime_error(name + ".glb lacks its probe or anchor");
    out.push_back({name, Apply(FrameOf(glb.model, root, probe), {0, 0, 0})[1],
                   Apply(FrameOf(glb.model, root, anchor), {0, 0, 0})[1]});
  }
  return out;
}

// Reads the route's direct children numbered from 00 and stops at the first missing number, so a
// gap hides all later points. The pattern must contain {i}, since the changing name is what ends
// the loop.
std::vector<std::array<double, 3>> Waypoints(const tinygltf::Model& model, int root, int route,
                                             const std::string& pattern) {
  std::vector<std::array<double, 3>> out;
  for (int i = 0;; ++i) {
    const int node = FindChild(model, route, Pattern(pattern, "", i));
    if (node < 0) return out;
    out.push_back(Apply(FrameOf(model, root, node), {0, 0, 0}));
  }
}

}  // namespace content_test
