/*
 * Picks a colour from a saturation and value area beside a hue bar. hsv_ is the single source of
 * truth: Paint draws the markers from it, Pick turns a pointer position into a new value, and
 * changes go through SetHsv, which decides whether to raise onColorChanged. Pick relies on the
 * rect and scale stored by the last Paint, so the areas it tests match what is on screen.
 */
#include "platform/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

// Listeners, the drag state and the last painted rect are not copied.
ColorPicker::ColorPicker(const ColorPicker& other)
    : Graphic(other),
      PointerHandler(other),
      hueBarWidth(other.hueBarWidth),
      gap(other.gap),
      hsv_(other.hsv_) {}

glm::vec3 ColorPicker::HsvToRgb(glm::vec3 hsv) {
  // Hue wraps, so 1 is red like 0. A hue of 1/12 gives h 0.5 and x 0.5, hence orange {1, 0.5, 0}
  // at full saturation and value.
  const float h = (hsv.x - std::floor(hsv.x)) * 6.0f;
  const float s = std::clamp(hsv.y, 0.0f, 1.0f), v = std::clamp(hsv.z, 0.0f, 1.0f);
  const float c = v * s;
  const float x = c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
  glm::vec3 rgb{0.0f};
  // The % 6 covers a fraction that rounds up to 1 and makes h exactly 6.
  switch (static_cast<int>(h) % 6) {
    case 0:
      rgb = {c, x, 0};
      break;
    case 1:
      rgb = {x, c, 0};
      break;
    case 2:
      rgb = {0, c, x};
      break;
    case 3:
      rgb = {0, x, c};
      break;
    case 4:
      rgb = {x, 0, c};
      break;
    default:
      rgb = {c, 0, x};
      break;
  }
  return rgb + glm::vec3(v - c);
}

glm::vec3 ColorPicker::RgbToHsv(glm::vec3 rgb) {
  const float mx = std::max({rgb.r, rgb.g, rgb.b});
  const float mn = std::min({rgb.r, rgb.g, rgb.b});
  const float d = mx - mn;
  float h = 0.0f;
  if (d > 0.0f) {
    // Adding 6 keeps the hue positive when blue exceeds green: {1, 0, 1} gives -1 + 6 = 5, so hue
    // 5/6.
    if (mx == rgb.r)
      h = std::fmod((rgb.g - rgb.b) / d + 6.0f, 6.0f);
    else if (mx == rgb.g)
      h = (rgb.b - rgb.r) / d + 2.0f;
    else
      h = (rgb.r - rgb.g) / d + 4.0f;
  }
  return {h / 6.0f, mx > 0.0f ? d / mx : 0.0f, mx};
}

glm::vec4 ColorPicker::Color() const { return glm::vec4(HsvToRgb(hsv_), 1.0f); }

void ColorPicker::SetHsv(glm::vec3 hsv, bool notify) {
  // Clamped, not wrapped, so a hue of 1 keeps its marker at the bottom of the bar.
  hsv = glm::clamp(hsv, glm::vec3(0.0f), glm::vec3(1.0f));
  if (hsv == hsv_) return;
  const glm::vec4 before = Color();
  hsv_ = hsv;
  // A new hue on a grey is stored but raises nothing, as the visible colour is the same.
  if (notify && Color() != before) onColorChanged.Invoke(Color());
}

void ColorPicker::Color(glm::vec4 rgb) {
  glm::vec3 hsv = RgbToHsv(glm::vec3(rgb));
  if (hsv.y == 0.0f || hsv.z == 0.0f) hsv.x = hsv_.x;  // greys keep the hue the player chose
  SetHsv(hsv, true);
}

void ColorPicker::SetColorWithoutNotify(glm::vec4 rgb) { SetHsv(RgbToHsv(glm::vec3(rgb)), false); }

void ColorPicker::Areas(const Rect& rect, float scale, Rect& square, Rect& bar) const {
  const float barWidth = hueBarWidth * scale;
  // In a 300x200 rect with a bar of 30 and a gap of 10, side is min(200, 260) = 200 and the bar
  // starts at x 210. In a narrow rect only the width shrinks.
  const float side = std::min(rect.size.y, rect.size.x - barWidth - gap * scale);
  square = Rect{rect.min, {std::max(0.0f, side), rect.size.y}};
  bar = Rect{{rect.min.x + square.size.x + gap * scale, rect.min.y}, {barWidth, rect.size.y}};
}

void ColorPicker::Paint(UiPainter& painter, const Rect& rect, float scale) {
  lastRect_ = rect;
  lastScale_ = scale;
  Rect square, bar;
  Areas(rect, scale, square, bar);
  const glm::vec4 hue(HsvToRgb({hsv_.x, 1.0f, 1.0f}), 1.0f);
  const glm::vec4 white{1, 1, 1, 1}, black{0, 0, 0, 1}, clear{0, 0, 0, 0};
  // White to hue runs left to right, then clear to black runs top to bottom over it; together they
  // give value * mix(white, hue, saturation), the HSV formula.
  painter.Gradient(square, {white, hue, hue, white});
  painter.Gradient(square, {clear, clear, black, black});
  // Within each sixth the hue is linear in RGB, so plain two-colour gradients reproduce it.
  for (int i = 0; i < 6; ++i) {  // the hue bar, top red through the spectrum back to red
    const Rect band{{bar.min.x, bar.min.y + bar.size.y * i / 6.0f}, {bar.size.x, bar.size.y / 6.0f}};
    const glm::vec4 a(HsvToRgb({i / 6.0f, 1, 1}), 1), b(HsvToRgb({(i + 1) / 6.0f, 1, 1}), 1);
    painter.Gradient(band, {a, a, b, b});
  }
  const glm::vec2 mark{square.min.x + hsv_.y * square.size.x, square.min.y + (1.0f - hsv_.z) * square.size.y};
  const float r = 9.0f * scale;
  painter.RoundedOutline(Rect{mark - glm::vec2(r), glm::vec2(2 * r)}, r, 3.0f * scale, white);
  const float y = bar.min.y + hsv_.x * bar.size.y;
  painter.RoundedOutline(Rect{{bar.min.x - 3 * scale, y - 4 * scale}, {bar.size.x + 6 * scale, 8 * scale}},
                         4 * scale, 2.5f * scale, white);
}

void ColorPicker::OnBeginDrag(const PointerEvent& e) { Pick(e.position, true); }

void ColorPicker::Pick(glm::vec2 p, bool choosePart) {
  Rect square, bar;
  Areas(lastRect_, lastScale_, square, bar);
  // The split lies halfway across the gap. The choice is kept in draggingHue_, so a drag that
  // strays over the other part goes on changing the one it began in.
  if (choosePart) draggingHue_ = p.x >= bar.min.x - gap * lastScale_ * 0.5f;
  if (draggingHue_) {
    SetHsv({std::clamp((p.y - bar.min.y) / std::max(1.0f, bar.size.y), 0.0f, 1.0f), hsv_.y, hsv_.z}, true);
  } else {
    // The floor of 1 avoids dividing by zero in a collapsed area, and the clamp pins a pointer
    // outside to the nearest edge.
    const glm::vec2 t = glm::clamp((p - square.min) / glm::max(square.size, glm::vec2(1.0f)), 0.0f, 1.0f);
    SetHsv({hsv_.x, t.x, 1.0f - t.y}, true);
  }
}

}  // namespace platform::ui
