#pragma once
// A small CPU rasterizer for DrawList2D, so UI tests can look at pixels without a GPU:
// triangles with interpolated colour and uv, nearest texture sampling, scissor clips,
// straight-alpha "over" blending.
#include <glm/vec4.hpp>

#include "platform/render/DrawList2D.h"
#include "platform/render/Image.h"

namespace platform::ui::test {

platform::Image Rasterize(const DrawList2D& list, int width, int height,
                          glm::vec4 clear = {0.0f, 0.0f, 0.0f, 0.0f});
// Pixel at x, y as 0..1 floats.
glm::vec4 PixelAt(const platform::Image& image, int x, int y);

}  // namespace platform::ui::test
