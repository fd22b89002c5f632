#pragma once
// Shapes text with HarfBuzz, font by font along the fallback chain. Every run is shaped
// left to right in the order given: right-to-left text reaches here already shaped by
// RtlShaper (presentation forms in display order), and HarfBuzz's script guess would
// otherwise reverse it a second time.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"

namespace platform {

struct ShapedGlyph {
  const FontFace* face = nullptr;
  uint32_t glyph = 0;      // glyph index in face
  uint32_t cluster = 0;    // index of the first code point this glyph draws
  float advance = 0.0f;    // pen advance, in ems
  glm::vec2 offset{0.0f};  // drawing offset from the pen, in ems, y up
};

class TextShaper {
 public:
  // Shapes text; glyphs come out left to right with non-decreasing clusters.
  static std::vector<ShapedGlyph> Shape(const Font& font, std::u32string_view text);
  // The same, appending to out (reuses its storage).
  static void Shape(const Font& font, std::u32string_view text, std::vector<ShapedGlyph>& out);
};

}  // namespace platform
