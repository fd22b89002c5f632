/*
 * Turns shapes into quads and triangles for the draw list, each colour's alpha first multiplied by
 * the current fade. Rounded shapes go through Bands: Loop traces the outline at several insets,
 * and strips between neighbouring loops blend one colour into the next, which gives both the
 * smooth edges and the soft shadows. Sprites, nine-slices and glyphs become textured quads. The
 * vertex, index and point buffers are refilled for each rounded shape, so nothing in them lasts
 * from one to the next.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::ui {

namespace {

constexpr int kMaxCornerSegments = 8;

// Segments per corner: enough that a curve's chords stay under about a pixel off the arc.
int CornerSegments(float radiusPixels) {
  // Radius 12 gives ceil(4.2) = 5 segments; radius 30 gives 11, cut to 8.
  return std::clamp(static_cast<int>(std::ceil(radiusPixels * 0.35f)), 2, kMaxCornerSegments);
}

// Unit directions around the four corners for each segment count, from the top-left
// corner's left end, clockwise on screen (y down).
const std::vector<glm::vec2>& Directions(int segments) {
  // Built once, on the first call. Entry 0 stays empty, so segments must be 1 to 8; CornerSegments
  // gives 2 to 8.
  static const std::array<std::vector<glm::vec2>, kMaxCornerSegments + 1> tables = [] {
    std::array<std::vector<glm::vec2>, kMaxCornerSegments + 1> t;
    const float pi = 3.14159265f;
    for (int n = 1; n <= kMaxCornerSegments; ++n)
      for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= n; ++s) {
          // The first corner runs from pi (left) to 1.5 pi, which is up because y points down.
          // Both ends of each corner are stored, hence n + 1 points.
          const float a =
              pi + corner * pi * 0.5f + (pi * 0.5f) * static_cast<float>(s) / static_cast<float>(n);
          t[static_cast<size_t>(n)].push_back({std::cos(a), std::sin(a)});
        }
    return t;
  }();
  return tables[static_cast<size_t>(segments)];
}

// Points of a rounded rect inset by `inset` (negative grows it); 4 * (segments + 1) points.
void Loop(const Rect& r, float radius, float inset, int segments, std::vector<glm::vec2>& out) {
  out.clear();
  const Rect rect = r.Inflated(-inset);
  // The radius shrinks and grows with the inset, so loops share corner centres: radius 10 becomes
  // 9.5 at inset 0.5 and 10.5 at -0.5. It is held between 0 and half the shorter side.
  const float rad = std::max(0.0f, std::min(radius - inset, std::min(rect.size.x, rect.size.y) * 0.5f));
  const glm::vec2 centres[4] = {rect.min + glm::vec2(rad, rad),
                                {rect.Max().x - rad, rect.min.y + rad},
                                rect.Max() - glm::vec2(rad, rad),
                                {rect.min.x + rad, rect.Max().y - rad}};
  const std::vector<glm::vec2>& directions = Directions(segments);
  const size_t perCorner = static_cast<size_t>(segments) + 1;
  // Integer division picks the centre: with 2 segments, points 0 to 2 use the first and 3 to 5 the
  // second.
  for (size_t i = 0; i < directions.size(); ++i) out.push_back(centres[i / perCorner] + rad * directions[i]);
}

}  // namespace

void UiPainter::Fill(const Rect& r, glm::vec4 color) {
  if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  list_.AddQuad(r.min, r.Max(), Faded(color));
}

void UiPainter::Bands(const Rect& r, float radius, const float (&insets)[4], const glm::vec4 (&colors)[4],
                      int loops, bool fill) {
  if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;
  std::vector<Vertex2D>& vertices = vertices_;
  std::vector<uint32_t>& indices = indices_;
  std::vector<glm::vec2>& points = points_;
  vertices.clear();
  indices.clear();
  size_t perLoop = 0;
  // One count serves all loops, as the strips join points of equal index. Callers pass insets from
  // inner to outer, so the smaller of the two ends gives the widest radius.
  const int segments = CornerSegments(radius - std::min({insets[0], insets[loops - 1]}));
  for (int l = 0; l < loops; ++l) {
    Loop(r, radius, insets[l], segments, points);
    perLoop = points.size();
    const Color32 c = ToColor32(Faded(colors[l]));
    for (const glm::vec2& p : points) vertices.push_back(Vertex2D{p, {0.0f, 0.0f}, c});
  }
  const auto n = static_cast<uint32_t>(perLoop);
  if (fill) {  // a fan over the first loop (rounded rects are convex)
    for (uint32_t i = 1; i + 1 < n; ++i) indices.insert(indices.end(), {0u, i, i + 1});
  }
  for (int l = 0; l + 1 < loops; ++l) {
    const uint32_t a = static_cast<uint32_t>(l) * n;
    const uint32_t b = a + n;
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t j = (i + 1) % n;
      indices.insert(indices.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
    }
  }
  list_.AddTriangles(vertices, indices);
}

void UiPainter::RoundedRect(const Rect& r, float radius, glm::vec4 color) {
  // Keeps the colour and drops only the alpha, so the edge doesn't darken as it fades.
  const glm::vec4 clear{color.r, color.g, color.b, 0.0f};
  Bands(r, radius, {0.5f, -0.5f, 0.0f, 0.0f}, {color, clear, clear, clear}, 2, true);
}

void UiPainter::RoundedOutline(const Rect& r, float radius, float width, glm::vec4 color) {
  const glm::vec4 clear{color.r, color.g, color.b, 0.0f};
  const float h = width * 0.5f;
  // For width 2 the insets are 1.5, 0.5, -0.5 and -1.5: solid across the middle pixel, fading over
  // one pixel on each side.
  Bands(r, radius, {h + 0.5f, h - 0.5f, -h + 0.5f, -h - 0.5f}, {clear, color, color, clear}, 4, false);
}

void UiPainter::Shadow(const Rect& r, float radius, float blur, glm::vec4 color) {
  const glm::vec4 clear{color.r, color.g, color.b, 0.0f};
  // With blur 20 the colour is full 10 pixels inside the edge and gone 10 outside. The added blur
  // / 2 gives the inner loop the rect's own radius.
  Bands(r, radius + blur * 0.5f, {blur * 0.5f, -blur * 0.5f, 0.0f, 0.0f}, {color, clear, clear, clear}, 2,
        true);
}

void UiPainter::Gradient(const Rect& r, const glm::vec4 (&c)[4]) {
  const glm::vec2 lo = r.min, hi = r.Max();
  const Vertex2D corners[4] = {{lo, {0, 0}, ToColor32(Faded(c[0]))},
                               {{hi.x, lo.y}, {1, 0}, ToColor32(Faded(c[1]))},
                               {hi, {1, 1}, ToColor32(Faded(c[2]))},
                               {{lo.x, hi.y}, {0, 1}, ToColor32(Faded(c[3]))}};
  list_.AddQuad(corners);
}

void UiPainter::Sprite(const Rect& r, const ui::Sprite& s, glm::vec4 color) {
  if (!s.Valid()) return Fill(r, color);
  list_.AddQuad(r.min, r.Max(), Faded(color), s.texture, {s.uv.x, s.uv.y}, {s.uv.z, s.uv.w});
}

void UiPainter::NineSlice(const Rect& r, const ui::Sprite& s, glm::vec4 color, float scale) {
  if (!s.Valid()) return Fill(r, color);
  const glm::vec2 texel{1.0f / s.texture->Width(), 1.0f / s.texture->Height()};
  // Border widths on screen, shrunk together when the rect is smaller than both borders.
  glm::vec4 b = s.border * scale;
  // Borders of 20 and 20 in a rect 30 wide give 0.75, so each shrinks to 15 and the middle column
  // is empty and skipped below.
  const float fitX = b.x + b.z > r.size.x ? r.size.x / (b.x + b.z) : 1.0f;
  const float fitY = b.y + b.w > r.size.y ? r.size.y / (b.y + b.w) : 1.0f;
  b *= glm::vec4(fitX, fitY, fitX, fitY);
  const float xs[4] = {r.min.x, r.min.x + b.x, r.Max().x - b.z, r.Max().x};
  const float ys[4] = {r.min.y, r.min.y + b.y, r.Max().y - b.w, r.Max().y};
  // The texture side uses the unscaled border, so scale changes only the size on screen.
  const float us[4] = {s.uv.x, s.uv.x + s.border.x * texel.x, s.uv.z - s.border.z * texel.x, s.uv.z};
  const float vs[4] = {s.uv.y, s.uv.y + s.border.y * texel.y, s.uv.w - s.border.w * texel.y, s.uv.w};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
        list_.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, Faded(color), s.texture, {us[x], vs[y]},
                      {us[x + 1], vs[y + 1]});
}

void UiPainter::Text(const TextLayoutResult& layout, glm::vec2 origin, int pixelSize, glm::vec4 color) {
  const glm::vec4 c = Faded(color);
  if (c.a <= 0.0f) return;
  for (const PlacedGlyph& g : layout.glyphs) {
    const AtlasGlyph a = atlas_.Get(*g.face, g.glyph, pixelSize);
    if (a.size.x == 0) continue;
    const glm::vec2 pen = glm::round(origin + g.origin);
    const glm::vec2 lo = pen + glm::vec2(static_cast<float>(a.bearing.x), static_cast<float>(-a.bearing.y));
    list_.AddQuad(lo, lo + glm::vec2(a.size), c, &atlas_.Texture(), a.uvMin, a.uvMax, TextureMode::Coverage);
  }
}

void UiPainter::PushClip(const Rect& r) {
  // Rounds outward, so partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a width
  // of 11.
  const glm::vec2 lo = glm::floor(r.min);
  const glm::vec2 hi = glm::ceil(r.Max());
  list_.PushClip(ClipRect{static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
                          static_cast<int>(hi.y - lo.y)});
}

void UiPainter::PopClip() { list_.PopClip(); }

}  // namespace platform::ui
