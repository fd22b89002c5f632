/*
 * Cuts the camera's view up to the shadow distance into slices and builds a sun-facing
 * orthographic box around each one. A slice goes from its eight corners to a bounding sphere, then
 * to a centre snapped to the texel grid, and from there to the matrix that draws the shadow map
 * and the one that looks it up. Each slice starts where the one before it ended, so they must be
 * fitted from near to far.
 */
#include "platform/render/internal/ShadowCascades.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

ShadowCascades FitShadowCascades(const CameraView& view, glm::vec3 towardsSun, float shadowDistance,
                                 int cascades, int tileSize) {
  ShadowCascades out;
  // Other counts round down to a supported one: 3 gives 2, and 0 or less gives 1.
  out.count = cascades >= 4 ? 4 : (cascades >= 2 ? 2 : 1);
  static constexpr float kSplits2[2] = {0.33f, 1.0f};
  static constexpr float kSplits4[4] = {0.067f, 0.2f, 0.467f, 1.0f};
  const glm::vec3 right = glm::normalize(glm::cross(view.forward, view.up));
  const glm::vec3 up = glm::cross(right, view.forward);
  const float tanHalf = std::tan(glm::radians(view.fieldOfView) * 0.5f);
  const glm::vec3 sun = glm::normalize(towardsSun);
  // lookAt breaks down when its up vector is parallel to the view, so a nearly vertical sun uses
  // the Z axis.
  const glm::vec3 lightUp = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const int columns = out.count > 1 ? 2 : 1;
  const int rows = out.count > 2 ? 2 : 1;
  float nearD = view.nearPlane;
  for (int i = 0; i < out.count; ++i) {
    const float split = out.count == 1 ? 1.0f : (out.count == 2 ? kSplits2[i] : kSplits4[i]);
    const float farD = shadowDistance * split;
    out.farDistance[i] = farD;
    // The slice's bounding sphere: its size does not change as the camera turns.
    glm::vec3 corners[8];
    int c = 0;
    for (float d : {nearD, farD})
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
          corners[c++] = view.position + view.forward * d + right * (sx * d * tanHalf * view.aspect) +
                         up * (sy * d * tanHalf);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : corners) centre += p / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& p : corners) radius = std::max(radius, glm::length(p - centre));
    // Rounding up to sixteenths keeps float noise from changing the texel size between frames:
    // 10.01 becomes 10.0625.
    radius = std::ceil(radius * 16.0f) / 16.0f;
    // Snap the centre to whole texels in light space.
    const glm::mat4 lightRotation = glm::lookAt(glm::vec3(0.0f), -sun, lightUp);
    glm::vec3 lightCentre = glm::vec3(lightRotation * glm::vec4(centre, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(std::max(tileSize, 1));
    // With radius 10 and 1000-pixel tiles a texel is 0.02 wide, and the box moves only in such
    // steps. Depth needs no snapping.
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;
    centre = glm::vec3(glm::inverse(lightRotation) * glm::vec4(lightCentre, 1.0f));
    const float backoff = radius + 60.0f;  // casters behind the slice (tall buildings, the sky side)
    const glm::mat4 lightView = glm::lookAt(centre + sun * backoff, centre, lightUp);
    const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.1f, backoff + radius);
    out.viewProj[i] = lightProj * lightView;
    const int col = i % columns;
    const int row = i / columns;
    glm::mat4 toTexture(1.0f);
    // Maps clip space -1..1 into the cascade's tile: for index 3 of 4 the centre is 0.75 and the
    // scale 0.25, which gives 0.5..1 on both axes.
    toTexture = glm::translate(toTexture, glm::vec3((static_cast<float>(col) + 0.5f) / columns,
                                                    (static_cast<float>(row) + 0.5f) / rows, 0.5f));
    toTexture = glm::scale(toTexture, glm::vec3(0.5f / columns, 0.5f / rows, 0.5f));
    out.lookup[i] = toTexture * out.viewProj[i];
    out.radius[i] = radius;
    nearD = farD;
  }
  return out;
}

}  // namespace platform
