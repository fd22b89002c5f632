#pragma once
// A batched list of textured, coloured triangles in pixel coordinates (origin top
// left, y down) that the UI toolkit fills and the renderer draws in one pass.
// Consecutive shapes with the same texture, mode and clip share one command, so a
// panel of many quads costs a handful of draw calls.
//
// Screen space: pixels map to the back buffer. World space (a canvas on a car body):
// set WorldTransform() to the matrix taking pixel coordinates (z = 0) into world space;
// the list is then drawn with the 3D camera, depth-tested, after opaque geometry.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class Image;

// Colour in sRGB 0..1 with straight alpha, packed as bytes r, g, b, a.
using Color32 = glm::u8vec4;
Color32 ToColor32(glm::vec4 srgb);

struct Vertex2D {
  glm::vec2 position{0.0f};  // pixels
  glm::vec2 uv{0.0f};        // 0..1, (0, 0) is the image's top-left pixel
  Color32 color{255, 255, 255, 255};
};

enum class TextureMode : uint8_t {
  Rgba,      // texture rgba times vertex colour (no texture: vertex colour alone)
  Coverage,  // A8 texture's value is coverage: vertex colour with alpha times coverage
};

// A pixel rectangle, origin top-left; the scissor of a command.
struct ClipRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ClipRect&) const = default;
};

struct DrawCommand2D {
  const Image* texture = nullptr;  // null: untextured
  TextureMode mode = TextureMode::Rgba;
  std::optional<ClipRect> clip;  // none: the whole target
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList2D {
 public:
  // An axis-aligned rectangle from min to max (pixels) with the image's uv range.
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, const Image* texture = nullptr,
               glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f},
               TextureMode mode = TextureMode::Rgba);
  // Any four corners in order top-left, top-right, bottom-right, bottom-left (rotated quads).
  void AddQuad(const Vertex2D (&corners)[4], const Image* texture = nullptr,
               TextureMode mode = TextureMode::Rgba);
  // Indexed triangles; indices count from the first of these vertices.
  void AddTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                    const Image* texture = nullptr, TextureMode mode = TextureMode::Rgba);

  // Clips what follows to rect intersected with the clip already in force.
  void PushClip(ClipRect rect);
  void PopClip();

  void Clear();
  bool Empty() const { return indices_.empty(); }

  // Set: a world-space canvas; unset: screen space.
  const std::optional<glm::mat4>& WorldTransform() const { return worldTransform_; }
  void WorldTransform(std::optional<glm::mat4> worldFromPixels) { worldTransform_ = worldFromPixels; }

  const std::vector<Vertex2D>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<DrawCommand2D>& Commands() const { return commands_; }

 private:
  // The command the next indices join: the last one if its state matches, else a new one.
  DrawCommand2D& CommandFor(const Image* texture, TextureMode mode);

  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
  std::vector<ClipRect> clipStack_;
  std::optional<glm::mat4> worldTransform_;
};

}  // namespace platform
