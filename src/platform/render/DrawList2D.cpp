/*
 * Collects 2D geometry into shared vertex and index arrays, with commands that each cover a run of
 * indices. Both AddQuad forms end in AddTriangles, which asks CommandFor for a command matching
 * the texture, mode and top of the clip stack, then appends to the arrays.
 */
#include "platform/render/DrawList2D.h"

#include <algorithm>

namespace platform {

Color32 ToColor32(glm::vec4 srgb) {
  // The conversion to bytes truncates, so 0.5 is added to round: a channel of 0.5 becomes 127.5,
  // then 128.
  const glm::vec4 scaled = glm::clamp(srgb, 0.0f, 1.0f) * 255.0f + 0.5f;
  return Color32(scaled);
}

void DrawList2D::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec4 color, const Image* texture, glm::vec2 uvMin,
                         glm::vec2 uvMax, TextureMode mode) {
  const Color32 c = ToColor32(color);
  const Vertex2D corners[4] = {{{min.x, min.y}, {uvMin.x, uvMin.y}, c},
                               {{max.x, min.y}, {uvMax.x, uvMin.y}, c},
                               {{max.x, max.y}, {uvMax.x, uvMax.y}, c},
                               {{min.x, max.y}, {uvMin.x, uvMax.y}, c}};
  AddQuad(corners, texture, mode);
}

void DrawList2D::AddQuad(const Vertex2D (&corners)[4], const Image* texture, TextureMode mode) {
  static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(corners, kQuad, texture, mode);
}

void DrawList2D::AddTriangles(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices,
                              const Image* texture, TextureMode mode) {
  if (indices.empty()) return;
  // Must come before the indices are appended, because a new command takes its firstIndex from the
  // current size of indices_.
  DrawCommand2D& command = CommandFor(texture, mode);
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (uint32_t index : indices) indices_.push_back(base + index);
  command.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList2D::PushClip(ClipRect rect) {
  if (!clipStack_.empty()) {
    const ClipRect& outer = clipStack_.back();
    const int x0 = std::max(rect.x, outer.x);
    const int y0 = std::max(rect.y, outer.y);
    const int x1 = std::min(rect.x + rect.width, outer.x + outer.width);
    const int y1 = std::min(rect.y + rect.height, outer.y + outer.height);
    // Rectangles that don't overlap get size 0 instead of a negative one: x 0..10 inside 20..30
    // gives x0 = 20, x1 = 10 and width 0.
    rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  clipStack_.push_back(rect);
}

void DrawList2D::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

// The world transform is kept, so a refilled list stays in the same space.
void DrawList2D::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clipStack_.clear();
}

DrawCommand2D& DrawList2D::CommandFor(const Image* texture, TextureMode mode) {
  std::optional<ClipRect> clip;
  if (!clipStack_.empty()) clip = clipStack_.back();
  if (!commands_.empty()) {
    DrawCommand2D& last = commands_.back();
    // Only the last command is considered, since joining an earlier one would change the drawing
    // order.
    if (last.texture == texture && last.mode == mode && last.clip == clip) return last;
  }
  DrawCommand2D command;
  command.texture = texture;
  command.mode = mode;
  command.clip = clip;
  command.firstIndex = static_cast<uint32_t>(indices_.size());
  commands_.push_back(command);
  return commands_.back();
}

}  // namespace platform
