/*
 * Turns a draw list into an RGBA8 image on the CPU. Rasterize takes the commands in list order,
 * limits each triangle to the clip and the target, and tests pixel centres with Edge, whose
 * results also serve as the weights for colour and uv. Sample supplies the texel, and the result
 * is blended into a float buffer that becomes bytes only at the end. Later commands therefore
 * cover earlier ones, and PixelAt reads the finished image back.
 */
#include "SoftRaster.h"

#include <algorithm>
#include <cmath>

namespace platform::ui::test {

namespace {

glm::vec4 Sample(const platform::Image& texture, glm::vec2 uv) {
  // The clamp keeps uv 1.0 inside the image: at width 4 it gives 4, which becomes the last column,
  // 3.
  const int x = std::clamp(static_cast<int>(uv.x * texture.Width()), 0, texture.Width() - 1);
  const int y = std::clamp(static_cast<int>(uv.y * texture.Height()), 0, texture.Height() - 1);
  const int bpp = Image::BytesPerPixel(texture.Format());
  const uint8_t* p = texture.Pixels().data() + (static_cast<size_t>(y) * texture.Width() + x) * bpp;
  // A one-channel texel is returned as white with the value in alpha, so multiplying by it leaves
  // the vertex colour's rgb alone.
  if (texture.Format() == PixelFormat::A8) return {1.0f, 1.0f, 1.0f, p[0] / 255.0f};
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

// Twice the signed area of triangle a, b, p; the sign tells on which side of the line ab the point
// lies. For (0,0), (4,0), (0,4) it is 16.
float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

// Expects four bytes a pixel, as Rasterize produces, and x and y inside the image.
glm::vec4 PixelAt(const platform::Image& image, int x, int y) {
  const uint8_t* p = image.Pixels().data() + (static_cast<size_t>(y) * image.Width() + x) * 4;
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

platform::Image Rasterize(const DrawList2D& list, int width, int height, glm::vec4 clear) {
  // Blending in floats keeps rounding errors from adding up where many shapes overlap.
  std::vector<glm::vec4> target(static_cast<size_t>(width) * height, clear);
  const auto& vertices = list.Vertices();
  const auto& indices = list.Indices();
  for (const DrawCommand2D& command : list.Commands()) {
    int cx0 = 0, cy0 = 0, cx1 = width, cy1 = height;
    if (command.clip) {
      // The clip is cut to the target, so the pixel loops cannot index outside it; cx1 and cy1 are
      // exclusive.
      cx0 = std::max(0, command.clip->x);
      cy0 = std::max(0, command.clip->y);
      cx1 = std::min(width, command.clip->x + command.clip->width);
      cy1 = std::min(height, command.clip->y + command.clip->height);
    }
    // Leftover indices that do not fill a triangle are ignored: with 7, only the triangles at 0
    // and 3 are drawn.
    for (uint32_t i = command.firstIndex; i + 2 < command.firstIndex + command.indexCount; i += 3) {
      const Vertex2D& a = vertices[indices[i]];
      const Vertex2D& b = vertices[indices[i + 1]];
      const Vertex2D& c = vertices[indices[i + 2]];
      const float area = Edge(a.position, b.position, c.position);
      // A triangle without area covers nothing and would divide by zero below.
      if (std::abs(area) < 1e-6f) continue;
      const glm::vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
      const glm::vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
      const int x0 = std::max(cx0, static_cast<int>(std::floor(lo.x))),
                x1 = std::min(cx1, static_cast<int>(std::ceil(hi.x)));
      const int y0 = std::max(cy0, static_cast<int>(std::floor(lo.y))),
                y1 = std::min(cy1, static_cast<int>(std::ceil(hi.y)));
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const glm::vec2 p{x + 0.5f, y + 0.5f};
          // Dividing by the signed area makes the weights positive inside for either winding, so
          // triangles are not culled by direction.
          const float w0 = Edge(b.position, c.position, p) / area;
          const float w1 = Edge(c.position, a.position, p) / area;
          const float w2 = Edge(a.position, b.position, p) / area;
          if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
          glm::vec4 color =
              (glm::vec4(a.color) * w0 + glm::vec4(b.color) * w1 + glm::vec4(c.color) * w2) / 255.0f;
          if (command.texture != nullptr) {
            const glm::vec4 t = Sample(*command.texture, a.uv * w0 + b.uv * w1 + c.uv * w2);
            if (command.mode == TextureMode::Coverage)
              color.a *= t.a;
            else
              color *= t;
          }
          glm::vec4& dst = target[static_cast<size_t>(y) * width + x];
          // Straight alpha needs the division by outA: a half-transparent colour over an empty
          // pixel keeps its full rgb with alpha 0.5. The zero check covers two fully transparent
          // inputs.
          const float outA = color.a + dst.a * (1.0f - color.a);
          const glm::vec3 rgb =
              outA > 0.0f ? (glm::vec3(color) * color.a + glm::vec3(dst) * dst.a * (1.0f - color.a)) / outA
                          : glm::vec3(0.0f);
          dst = glm::vec4(rgb, outA);
        }
    }
  }
  platform::Image image(width, height, PixelFormat::RGBA8);
  for (size_t i = 0; i < target.size(); ++i)
    for (int k = 0; k < 4; ++k)
      image.Pixels()[i * 4 + k] =
          static_cast<uint8_t>(std::lround(std::clamp(target[i][k], 0.0f, 1.0f) * 255.0f));
  return image;
}

}  // namespace platform::ui::test
