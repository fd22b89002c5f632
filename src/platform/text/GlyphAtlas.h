#pragma once
// Glyph bitmaps packed into one coverage texture. Glyphs are rasterized at the pixel
// size they are drawn at (each size its own entry), so text stays sharp at any canvas
// scale; the renderer draws the atlas in coverage mode with the text's colour.
#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>

#include "platform/render/Image.h"
#include "platform/text/FontFace.h"

namespace platform {

struct AtlasGlyph {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  glm::ivec2 size{0};     // bitmap pixels; zero for blank glyphs (spaces)
  glm::ivec2 bearing{0};  // from the glyph origin to the bitmap's top left: x right, y up
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int width = 1024, int height = 512, int maxHeight = 4096);

  // The glyph at pixelSize (whole pixels), rasterized and packed on first use. When the
  // atlas is full at its largest it starts over (Generation() moves); entries taken
  // before are then stale, so callers fetch them again each time they build a frame.
  AtlasGlyph Get(const FontFace& face, uint32_t glyph, int pixelSize);

  const Image& Texture() const { return image_; }
  uint64_t Generation() const { return generation_; }
  size_t GlyphCount() const { return entries_.size(); }

 private:
  struct Key {
    const FontFace* face;
    uint32_t glyph;
    int size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.face) ^ (static_cast<size_t>(k.glyph) * 0x9E3779B97F4A7C15ull) ^
             (static_cast<size_t>(k.size) << 40);
    }
  };
  // Finds room for a w x h bitmap, growing or restarting the atlas if needed.
  glm::ivec2 Allocate(int w, int h);
  void Restart();

  Image image_;
  int maxHeight_ = 4096;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  uint64_t generation_ = 0;
  std::unordered_map<Key, AtlasGlyph, KeyHash> entries_;
};

}  // namespace platform
