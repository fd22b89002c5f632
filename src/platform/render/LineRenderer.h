#pragma once
// A strip through a list of points (a rope), drawn as a ribbon of the given width that
// turns to face the camera. Points are in world space unless useWorldSpace is false.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class LineRenderer : public Component {
 public:
  TIDECROSS_CLONEABLE(LineRenderer)
  LineRenderer();
  LineRenderer(const LineRenderer& other);

  std::shared_ptr<Material> material;
  float startWidth = 0.05f;
  float endWidth = 0.05f;
  bool useWorldSpace = true;

  int PositionCount() const { return static_cast<int>(points_.size()); }
  void PositionCount(int count) { points_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  // Out-of-range indices are ignored.
  void SetPosition(int index, glm::vec3 position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> positions) { points_ = std::move(positions); }
  const std::vector<glm::vec3>& Positions() const { return points_; }

  // The ribbon for a camera at cameraPosition, in world space (rebuilt on each call).
  const Mesh& BuildMesh(glm::vec3 cameraPosition);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<glm::vec3> points_;
  std::shared_ptr<Mesh> ribbon_;
};

}  // namespace platform
