/*
 * Lays text out with a font and draws it in up to three passes. Paint calls Refresh, which redoes
 * the layout only when its key differs from the last one, then draws shadow, outline and text from
 * that same layout. PreferredSize answers layout queries separately, at scale 1 and with its own
 * cached key, so measuring never disturbs what is painted. A new setting that affects layout has
 * to join both the options and the keys.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

namespace platform::ui {

namespace {

TextAlign Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return TextAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Left;
  }
}

// 0 top, 0.5 middle, 1 bottom.
float Vertical(TextAnchor a) {
  // Relies on TextAnchor listing its rows top to bottom, three anchors each: MiddleRight is 5, 5 /
  // 3 gives row 1, and the result is 0.5.
  const int row = static_cast<int>(a) / 3;
  return static_cast<float>(row) * 0.5f;
}

}  // namespace

Text::Text() : font_(&FontLibrary::Shared().Slot(FontSlot::Default)) { raycastTarget = false; }

void Text::font(const platform::Font* value) {
  font_ = value != nullptr ? value : &FontLibrary::Shared().Slot(FontSlot::Default);
}

TextLayoutOptions Text::Options(float size, float scale, float boxWidth) const {
  TextLayoutOptions o;
  o.pixelSize = std::round(size * scale);
  o.boxWidth = boxWidth;
  o.wrap = wrap;
  o.align = Horizontal(alignment);
  o.lineSpacing = lineSpacing;
  o.rightToLeft = rightToLeft;
  return o;
}

void Text::Refresh(const Rect& rect, float scale) {
  LayoutKey key{text_,   font_,     fontSize, scale,   lineSpacing, minSize,
                maxSize, rect.size, wrap,     bestFit, alignment};
  key.rightToLeft = rightToLeft;
  if (!(key == laid_)) {
    const std::u32string chars = Utf8::Decode(text_);
    float size = fontSize;
    layout_ = TextLayout::Layout(*font_, chars, Options(size, scale, rect.size.x));
    if (bestFit) {
      // Binary search over whole canvas-unit sizes for the largest that fits the rect.
      auto fits = [&](const TextLayoutResult& l) {
        // Half a pixel of slack absorbs rounding. With wrapping on, only the height decides, since
        // the box width already breaks the lines.
        return l.size.y <= rect.size.y + 0.5f && (wrap || l.size.x <= rect.size.x + 0.5f);
      };
      float lo = std::floor(minSize), hi = std::floor(maxSize);
      size = lo;
      // The smallest size is laid out first, so there is a result to show even if no size fits.
      layout_ = TextLayout::Layout(*font_, chars, Options(lo, scale, rect.size.x));
      while (lo < hi) {
        // Rounding up keeps mid above lo, so each pass narrows the range. With lo 25 and hi 26,
        // rounding down would try 25 forever. From 10 to 40 the first try is 25, and if that fits
        // the next is 33.
        const float mid = std::ceil((lo + hi) * 0.5f);
        TextLayoutResult attempt = TextLayout::Layout(*font_, chars, Options(mid, scale, rect.size.x));
        if (fits(attempt)) {
          lo = size = mid;
          layout_ = std::move(attempt);
        } else {
          hi = mid - 1.0f;
        }
      }
    }
    resolvedSize_ = size;
    pixelSize_ = static_cast<int>(Options(size, scale, 0.0f).pixelSize);
    laid_ = std::move(key);
  }
  // Worked out on every call because the key holds the rect's size but not its position: a moved
  // text needs a new origin, not a new layout. Text taller than its rect gives negative room, so
  // middle alignment overflows equally at both ends.
  const float room = rect.size.y - layout_.size.y;
  origin_ = {rect.min.x, rect.min.y + std::round(room * Vertical(alignment))};
}

void Text::Paint(UiPainter& painter, const Rect& rect, float scale) {
  if (text_.empty()) return;
  Refresh(rect, scale);
  const int px = pixelSize_;
  // Shadow and outline take the text's alpha as well as their own, so they fade with it: 0.5 on
  // each gives 0.25.
  if (shadow)
    painter.Text(layout_, origin_ + shadowOffset * scale, px,
                 shadowColor * glm::vec4(1, 1, 1, TintedColor().a));
  if (outline) {
    const float d = std::max(1.0f, outlineWidth * scale);
    const glm::vec2 offsets[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d, -d}, {d, -d}, {-d, d}, {d, d}};
    const glm::vec4 c = outlineColor * glm::vec4(1, 1, 1, TintedColor().a);
    for (const glm::vec2& o : offsets) painter.Text(layout_, origin_ + o * 0.75f, px, c);
  }
  painter.Text(layout_, origin_, px, TintedColor());
}

glm::vec2 Text::PreferredSize(float availableWidth) const {
  LayoutKey key{text_,
                font_,
                fontSize,
                1.0f,
                lineSpacing,
                0.0f,
                0.0f,
                {availableWidth, 0.0f},
                wrap,
                false,
                TextAnchor::UpperLeft};
  key.rightToLeft = rightToLeft;
  if (key == preferredKey_) return preferred_;
  TextLayoutOptions options = Options(fontSize, 1.0f, availableWidth > 0.0f ? availableWidth : 0.0f);
  // Replaces the whole-pixel size from Options, so a 26.5 font is measured at 26.5 and not 27.
  options.pixelSize = fontSize;
  options.wrap = wrap && availableWidth > 0.0f;
  const TextLayoutResult l = TextLayout::Layout(*font_, Utf8::Decode(text_), options);
  // At least one line high, so an empty text keeps its place in a layout.
  preferred_ = {std::ceil(l.size.x), std::ceil(std::max(l.size.y, l.lineHeight))};
  preferredKey_ = std::move(key);
  return preferred_;
}

}  // namespace platform::ui
