#pragma once
// Fitting the sun's shadow cascades around the camera's view: each cascade covers a
// slice of the view up to the shadow distance with a texel-snapped orthographic box,
// so shadows do not shimmer as the camera moves.
#include <array>
#include <glm/glm.hpp>

namespace platform {

struct CameraView {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, -1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float aspect = 1.0f;
  float nearPlane = 0.1f;
};

struct ShadowCascades {
  int count = 0;
  std::array<float, 4> farDistance{};   // where each cascade ends along the view
  std::array<glm::mat4, 4> viewProj{};  // world to the cascade's light clip space
  std::array<glm::mat4, 4> lookup{};    // world to shadow-atlas texture coordinates and depth
  std::array<float, 4> radius{};
};

// cascades: 1, 2 or 4 slices; tileSize: pixels per cascade in the atlas (two columns).
ShadowCascades FitShadowCascades(const CameraView& view, glm::vec3 towardsSun, float shadowDistance,
                                 int cascades, int tileSize);

}  // namespace platform
