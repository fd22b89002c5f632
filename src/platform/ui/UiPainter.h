#pragma once
// Draws UI shapes into a DrawList2D in screen pixels: anti-aliased rounded rects, soft
// shadows, outlines, sprites (plain, nine-sliced, filled), gradients and laid-out text.
// An alpha multiplier stack carries canvas-group fades down the hierarchy.
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

class UiPainter {
 public:
  UiPainter(DrawList2D& list, GlyphAtlas& atlas) : list_(list), atlas_(atlas) {}

  DrawList2D& List() { return list_; }
  GlyphAtlas& Atlas() { return atlas_; }

  void Fill(const Rect& r, glm::vec4 color);
  // A rounded rectangle with a one-pixel anti-aliased edge.
  void RoundedRect(const Rect& r, float radius, glm::vec4 color);
  // A ring of `width` pixels along the rounded rect's edge, centred on it.
  void RoundedOutline(const Rect& r, float radius, float width, glm::vec4 color);
  // A soft shadow: the rect's shape fading out over `blur` pixels.
  void Shadow(const Rect& r, float radius, float blur, glm::vec4 color);
  // Corner colours top-left, top-right, bottom-right, bottom-left.
  void Gradient(const Rect& r, const glm::vec4 (&corners)[4]);
  void Sprite(const Rect& r, const ui::Sprite& sprite, glm::vec4 color);
  // Nine-slice: borders keep their pixel size (times scale), the middle stretches.
  void NineSlice(const Rect& r, const ui::Sprite& sprite, glm::vec4 color, float scale);
  // Draws glyphs of a layout whose box top left is at `origin`, at whole-pixel positions.
  void Text(const TextLayoutResult& layout, glm::vec2 origin, int pixelSize, glm::vec4 color);

  void PushClip(const Rect& r);
  void PopClip();
  void PushAlpha(float alpha) { alpha_.push_back(Alpha() * alpha); }
  void PopAlpha() { alpha_.pop_back(); }
  float Alpha() const { return alpha_.empty() ? 1.0f : alpha_.back(); }

 private:
  glm::vec4 Faded(glm::vec4 c) const { return {c.r, c.g, c.b, c.a * Alpha()}; }
  // Connects rounded loops (each as many points) with colour bands; the first is filled.
  void Bands(const Rect& r, float radius, const float (&insets)[4], const glm::vec4 (&colors)[4], int loops,
             bool fill);

  DrawList2D& list_;
  GlyphAtlas& atlas_;
  std::vector<float> alpha_;
  // Scratch buffers reused by every shape of a frame.
  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<glm::vec2> points_;
};

}  // namespace platform::ui
