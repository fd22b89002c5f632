/*
 * Packs glyph bitmaps onto shelves, rows filled from left to right and stacked downwards. On a
 * cache miss, Get rasterizes the glyph, asks Allocate for a place and copies the pixels there.
 * Allocate doubles the image height when the shelves run out, or calls Restart when doubling would
 * pass the limit.
 */
#include "platform/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr int kPadding = 1;  // keeps linear filtering from bleeding neighbours in
}

GlyphAtlas::GlyphAtlas(int width, int height, int maxHeight)
    : image_(width, height, PixelFormat::A8), maxHeight_(std::max(height, maxHeight)) {}

void GlyphAtlas::Restart() {
  entries_.clear();
  std::fill(image_.Pixels().begin(), image_.Pixels().end(), 0);
  image_.MarkChanged();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

glm::ivec2 GlyphAtlas::Allocate(int w, int h) {
  if (shelfX_ + w + kPadding > image_.Width()) {  // next shelf
    shelfY_ += shelfHeight_ + kPadding;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  while (shelfY_ + h + kPadding > image_.Height()) {
    // With the default sizes the height goes from 512 to 1024, 2048 and 4096, and the next
    // overflow restarts.
    if (image_.Height() * 2 > maxHeight_) {
      Restart();
      break;
    }
    // Grow downwards: existing rows keep their place, only uv's v scale changes.
    std::vector<uint8_t> old = image_.Pixels();
    const int oldHeight = image_.Height();
    image_.Resize(image_.Width(), oldHeight * 2, PixelFormat::A8);
    std::memcpy(image_.Pixels().data(), old.data(), old.size());
    // Pixels keep their row while the height doubles: row 256 moves from v 0.5 of 512 to v 0.25 of
    // 1024.
    for (auto& [key, entry] : entries_) {
      entry.uvMin.y *= 0.5f;
      entry.uvMax.y *= 0.5f;
    }
  }
  // A first glyph 10 wide covers columns 1 to 10 and the next starts at 12, leaving column 11
  // empty.
  const glm::ivec2 at{shelfX_ + kPadding, shelfY_ + kPadding};
  shelfX_ += w + kPadding;
  shelfHeight_ = std::max(shelfHeight_, h);
  return at;
}

AtlasGlyph GlyphAtlas::Get(const FontFace& face, uint32_t glyph, int pixelSize) {
  // Clamping comes before the key is built, so sizes 512 and 600 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  const Key key{&face, glyph, pixelSize};
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;

  AtlasGlyph entry;
  FT_Face ft = face.Raster();
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
      FT_Load_Glyph(ft, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
      FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) != 0) {
    return entries_.emplace(key, entry).first->second;  // blank: never retried
  }
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  if (w > 0 && h > 0 && w + 2 * kPadding <= image_.Width() && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const glm::ivec2 at = Allocate(w, h);
    for (int row = 0; row < h; ++row)
      std::memcpy(image_.Row(at.y + row) + at.x, bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
                  static_cast<size_t>(w));
    image_.MarkChanged();
    // Read the image size only after Allocate, which may have changed the height.
    const glm::vec2 texel{1.0f / static_cast<float>(image_.Width()),
                          1.0f / static_cast<float>(image_.Height())};
    entry.uvMin = glm::vec2(at) * texel;
    entry.uvMax = glm::vec2(at + glm::ivec2(w, h)) * texel;
    entry.size = {w, h};
    entry.bearing = {ft->glyph->bitmap_left, ft->glyph->bitmap_top};
  }
  // Inserted after Allocate, since growth would halve this entry's v again and a restart would
  // erase it.
  return entries_.emplace(key, entry).first->second;
}

}  // namespace platform
