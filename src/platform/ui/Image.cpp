/*
 * Draws one widget back to front: shadow, then sprite or plain shape, then outline, all from one
 * rect that filling and aspect fitting have already adjusted. Lengths set in canvas units are
 * multiplied by scale on the way to the painter.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/UiTheme.h"

namespace platform::ui {

void Image::Paint(UiPainter& painter, const Rect& full, float scale) {
  const glm::vec4 c = TintedColor();
  Rect rect = full;
  if (type == ImageType::Filled) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal)
      rect.size.x *= amount;
    else
      rect.size.y *= amount;
  }
  if (preserveAspect && sprite.Valid()) {
    const glm::vec2 px = sprite.PixelSize();
    // The smaller ratio makes the whole sprite fit: 200x100 pixels in a 100x100 rect give 0.5, so
    // 100x50, centred.
    const float fit = std::min(rect.size.x / px.x, rect.size.y / px.y);
    const glm::vec2 size = px * fit;
    rect = Rect{rect.Center() - size * 0.5f, size};
  }
  const float radius = cornerRadius * scale;
  if (shadow) {
    const UiTheme& theme = UiTheme::Current();
    const Rect under{rect.min + theme.shadowOffset * scale, rect.size};
    // Multiplying by the image's alpha lets the shadow fade along with it.
    painter.Shadow(under, radius, theme.shadowBlur * scale, theme.shadow * glm::vec4(1, 1, 1, c.a));
  }
  if (sprite.Valid()) {
    if (type == ImageType::Sliced)
      painter.NineSlice(rect, sprite, c, scale);
    else if (type == ImageType::Filled) {
      // The texture range is cut by the same fraction as the rect, so a partial fill reveals the
      // sprite instead of squashing it. The copy leaves the widget's own sprite whole.
      ui::Sprite part = sprite;
      const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
      if (fillMethod == FillMethod::Horizontal)
        part.uv.z = part.uv.x + (part.uv.z - part.uv.x) * amount;
      else
        part.uv.w = part.uv.y + (part.uv.w - part.uv.y) * amount;
      painter.Sprite(rect, part, c);
    } else {
      painter.Sprite(rect, sprite, c);
    }
  } else if (radius > 0.0f) {
    painter.RoundedRect(rect, radius, c);
  } else {
    painter.Fill(rect, c);
  }
  if (outlineWidth > 0.0f) painter.RoundedOutline(rect, radius, outlineWidth * scale, outlineColor);
}

glm::vec2 Image::PreferredSize(float) const {
  // Negative means no preference; PreferredSizeOf then falls back to the RectTransform's size.
  return sprite.Valid() ? sprite.PixelSize() : glm::vec2(-1.0f, -1.0f);
}

}  // namespace platform::ui
