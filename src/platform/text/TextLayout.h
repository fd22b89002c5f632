#pragma once
// Lays shaped text out in lines: hard breaks at "\n", wrapping at spaces and between
// CJK characters (inside an over-long word when nothing else fits), and horizontal
// alignment within a box. Positions are pixels, origin at the box's top left, y down.
#include <cstdint>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextLayoutOptions {
  float pixelSize = 16.0f;  // em size in pixels
  float boxWidth = 0.0f;    // alignment width; also the wrap width when wrap is set
  bool wrap = false;
  TextAlign align = TextAlign::Left;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  // The text is right-to-left text already in display order (RtlShaper's output): lines
  // wrap from its right end, so the first line starts the reading. For labels; a caret
  // placed in such a layout follows the lines' cluster ranges, which run backwards.
  bool rightToLeft = false;
};

struct PlacedGlyph {
  const FontFace* face = nullptr;
  uint32_t glyph = 0;
  glm::vec2 origin{0.0f};  // where the glyph's own origin goes (pen plus offset), on the baseline
  uint32_t cluster = 0;    // code point index in the laid-out text
  float advance = 0.0f;    // pixels
  float pen = 0.0f;        // the pen's x before this glyph (origin without the shaper's offset)
  int line = 0;
};

struct TextLine {
  float left = 0.0f;   // x of the line's first pen position after alignment
  float width = 0.0f;  // without trailing spaces
  float baseline = 0.0f;
  uint32_t firstCluster = 0;  // code points [firstCluster, endCluster) are on this line
  uint32_t endCluster = 0;
  size_t firstGlyph = 0;
  size_t glyphCount = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float lineHeight = 0.0f;  // pixels between baselines
  float ascender = 0.0f;    // pixels above the baseline
  glm::vec2 size{0.0f};     // widest line, total height

  // The caret's x for a position between code points (0..text length), on its line.
  glm::vec2 CaretPosition(uint32_t index) const;
  // The code point boundary nearest to a point, for placing a caret by pointer.
  uint32_t IndexAt(glm::vec2 point) const;
};

class TextLayout {
 public:
  static TextLayoutResult Layout(const Font& font, std::u32string_view text,
                                 const TextLayoutOptions& options);
  // Whether a line may break before text[index] (after a space, around CJK characters).
  static bool BreakAllowedBefore(std::u32string_view text, size_t index);
};

}  // namespace platform
