/*
 * Builds indexed triangle meshes centred on the origin, with extents of half a metre either way.
 * Each maker fills the vertex arrays, adds indices that wind counter-clockwise seen from the side
 * the normal points to, and ends in Finish. The public functions keep the fixed shapes in function
 * statics, built on the first call and then handed to every caller, so editing a returned mesh
 * changes it for all its users.
 */
#include "platform/render/Primitives.h"

#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

// Called last by the makers, when vertices and indices are in place, so the submesh and the change
// mark apply to complete geometry.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
  mesh->EnsureSubMesh();
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<Mesh> MakeCube() {
  auto mesh = std::make_shared<Mesh>("Cube");
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    // Each face shows its texture upright: v runs down the face, u to its right.
    const glm::vec3 up =
        n.y > 0.5f ? glm::vec3(0, 0, -1) : (n.y < -0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
    // This order of the cross product makes right, up and n a right-handed set, which the winding
    // of the two triangles relies on: for n = +Z and up = +Y it gives +X.
    const glm::vec3 right = glm::cross(up, n);
    // Faces share no vertices, since each needs its own normal and uvs at the corners; 6 faces of
    // 4 make 24 vertices, and the third face starts at base 8.
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      mesh->positions.push_back((n + right * c.x + up * c.y) * 0.5f);
      mesh->normals.push_back(n);
      // v is flipped against c.y: the lower left corner (-1, -1) gets uv (0, 1), the upper left
      // one (0, 0).
      mesh->uvs.push_back({c.x * 0.5f + 0.5f, 0.5f - c.y * 0.5f});
      mesh->tangents.push_back(glm::vec4(right, 1.0f));
    }
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return Finish(mesh);
}

std::shared_ptr<Mesh> MakePlane(int n) {
  auto mesh = std::make_shared<Mesh>("Plane");
  // Keeps the divisions below from dividing by zero.
  n = std::max(n, 1);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const glm::vec2 f(static_cast<float>(x) / n, static_cast<float>(z) / n);
      mesh->positions.push_back({f.x - 0.5f, 0.0f, f.y - 0.5f});
      mesh->normals.push_back({0, 1, 0});
      mesh->uvs.push_back(f);
      mesh->tangents.push_back({1, 0, 0, 1});
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // A row holds n + 1 vertices. With n = 2, the cell at x = 1, z = 1 has a = 4, b = 5, c = 7
      // and d = 8.
      const auto a = static_cast<uint32_t>(z * (n + 1) + x);
      const auto b = a + 1, c = a + static_cast<uint32_t>(n + 1), d = c + 1;
      mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
  return Finish(mesh);
}

std::shared_ptr<Mesh> MakeSphere() {
  auto mesh = std::make_shared<Mesh>("Sphere");
  const int rings = 16, segments = 24;
  // Both loops include their end value: the last column lies on the first but has u = 1 instead of
  // 0, so the texture doesn't run backwards across the closing strip. That makes 17 rows of 25
  // vertices.
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::pi<float>() * r / rings;
      const float phi = glm::two_pi<float>() * s / segments;
      const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      mesh->positions.push_back(n * 0.5f);
      mesh->normals.push_back(n);
      mesh->uvs.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
      // The direction of growing phi, independent of theta, so it keeps unit length even at the
      // poles.
      mesh->tangents.push_back({-std::sin(phi), 0.0f, std::cos(phi), 1.0f});
    }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<uint32_t>(r * (segments + 1) + s);
      const auto b = a + static_cast<uint32_t>(segments + 1);
      // In the first and last ring one triangle of each cell has no area, because a whole row of
      // vertices meets at the pole.
      mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  return Finish(mesh);
}

std::shared_ptr<Mesh> MakeCylinder() {
  auto mesh = std::make_shared<Mesh>("Cylinder");
  const int segments = 24;
  for (int s = 0; s <= segments; ++s) {
    const float phi = glm::two_pi<float>() * s / segments;
    const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
    // Vertices come in pairs, bottom then top, so segment s starts at index 2s in the side loop
    // below.
    for (float y : {-0.5f, 0.5f}) {
      mesh->positions.push_back(n * 0.5f + glm::vec3(0, y, 0));
      mesh->normals.push_back(n);
      mesh->uvs.push_back({static_cast<float>(s) / segments, y + 0.5f});
    }
  }
  for (int s = 0; s < segments; ++s) {
    const auto a = static_cast<uint32_t>(s * 2);
    mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  // The caps get rim vertices of their own, as their normals point along Y and sharing the side's
  // would round the edge. The side takes 50 vertices, so the centres are at 50 and 76.
  for (float y : {-0.5f, 0.5f}) {
    const auto centre = static_cast<uint32_t>(mesh->positions.size());
    const glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
    mesh->positions.push_back({0, y, 0});
    mesh->normals.push_back(n);
    mesh->uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float phi = glm::two_pi<float>() * s / segments;
      mesh->positions.push_back({std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f});
      mesh->normals.push_back(n);
      mesh->uvs.push_back({std::cos(phi) * 0.5f + 0.5f, std::sin(phi) * 0.5f + 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
      const auto a = centre + 1 + static_cast<uint32_t>(s);
      // Seen from outside, the two caps run round in opposite senses, so the bottom one swaps its
      // last two indices.
      if (y > 0)
        mesh->indices.insert(mesh->indices.end(), {centre, a + 1, a});
      else
        mesh->indices.insert(mesh->indices.end(), {centre, a, a + 1});
    }
  }
  return Finish(mesh);
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube() {
  static const std::shared_ptr<Mesh> mesh = MakeCube();
  return mesh;
}
std::shared_ptr<Mesh> Primitives::Plane(int subdivisions) {
  // Zero and negative values share the single-quad plane too; larger ones build a separate mesh on
  // every call.
  if (subdivisions <= 1) {
    static const std::shared_ptr<Mesh> mesh = MakePlane(1);
    return mesh;
  }
  return MakePlane(subdivisions);
}
std::shared_ptr<Mesh> Primitives::Sphere() {
  static const std::shared_ptr<Mesh> mesh = MakeSphere();
  return mesh;
}
std::shared_ptr<Mesh> Primitives::Cylinder() {
  static const std::shared_ptr<Mesh> mesh = MakeCylinder();
  return mesh;
}

}  // namespace platform
