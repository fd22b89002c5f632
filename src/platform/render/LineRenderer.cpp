/*
 * Turns a list of points into a camera-facing strip, two vertices per point and two triangles per
 * gap. BuildMesh refills one mesh owned by the component, so the reference it returns holds only
 * the latest camera's ribbon. RenderWorld lists the component while it is enabled.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace platform {

LineRenderer::LineRenderer() : ribbon_(std::make_shared<Mesh>("Line")) {}

// The copy gets its own ribbon because BuildMesh rewrites that mesh in place; two lines sharing
// one would overwrite each other.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Component(other),
      material(other.material),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      useWorldSpace(other.useWorldSpace),
      points_(other.points_),
      ribbon_(std::make_shared<Mesh>("Line")) {}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  if (index >= 0 && static_cast<size_t>(index) < points_.size()) points_[index] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && static_cast<size_t>(index) < points_.size() ? points_[index] : glm::vec3(0.0f);
}

const Mesh& LineRenderer::BuildMesh(glm::vec3 cameraPosition) {
  Mesh& m = *ribbon_;
  m.positions.clear();
  m.normals.clear();
  m.uvs.clear();
  m.indices.clear();
  m.subMeshes.clear();
  const size_t n = points_.size();
  if (n >= 2) {
    std::vector<glm::vec3> world(points_);
    if (!useWorldSpace)
      for (glm::vec3& p : world) p = transform().TransformPoint(p);
    for (size_t i = 0; i < n; ++i) {
      // Runs from the previous point to the next, clamped at the ends; the tiny offset avoids
      // normalising a zero vector when both coincide.
      const glm::vec3 along =
          glm::normalize(world[std::min(i + 1, n - 1)] - world[i > 0 ? i - 1 : 0] + 1e-6f);
      const glm::vec3 toCamera = glm::normalize(cameraPosition - world[i]);
      glm::vec3 side = glm::cross(along, toCamera);
      // A line pointing at the camera gives a cross product near zero, so the X axis stands in.
      side = glm::length(side) > 1e-5f ? glm::normalize(side) : glm::vec3(1.0f, 0.0f, 0.0f);
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      // t counts points, not length: widths 0.2 to 0.1 over three points give halves 0.1, 0.075
      // and 0.05.
      const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
      const glm::vec3 normal = glm::normalize(glm::cross(side, along));
      m.positions.push_back(world[i] - side * half);
      m.positions.push_back(world[i] + side * half);
      m.normals.push_back(normal);
      m.normals.push_back(normal);
      m.uvs.push_back({t, 0.0f});
      m.uvs.push_back({t, 1.0f});
      if (i + 1 < n) {
        // Point 1 has b = 2, giving triangles 2,3,4 and 3,5,4 towards point 2.
        const auto b = static_cast<uint32_t>(i * 2);
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b + 1, b + 3, b + 2});
      }
    }
  }
  m.EnsureSubMesh();
  m.MarkChanged();
  return m;
}

void LineRenderer::OnEnable() { RenderWorld::Add(Service<RenderWorld>().lines, this); }
void LineRenderer::OnDisable() { RenderWorld::Remove(Service<RenderWorld>().lines, this); }

}  // namespace platform
