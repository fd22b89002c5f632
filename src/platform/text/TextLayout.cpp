/*
 * Turns text into placed glyphs and lines, then answers caret queries on them. Layout cuts the
 * text at each "\n" and hands the pieces to LayoutParagraph, which shapes them, breaks them
 * greedily and appends to one shared result; Align then shifts the finished lines. Cluster indices
 * count from the start of the whole text, because CaretPosition and IndexAt use them to go between
 * text positions and pixels.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/TextShaper.h"

namespace platform {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == 0x3000; }

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Closing punctuation that must not start a line.
bool IsClosing(char32_t c) {
  return c == 0x3001 || c == 0x3002 || c == 0xFF0C || c == 0xFF0E || c == 0xFF01 || c == 0xFF1F ||
         c == 0x300D || c == 0x300F || c == 0xFF09 || c == U'.' || c == U',' || c == U'!' || c == U'?' ||
         c == U')';
}

// Lays one paragraph (no "\n" inside) into lines, appending to result.
void LayoutParagraph(const Font& font, std::u32string_view text, uint32_t base,
                     const TextLayoutOptions& options, std::vector<ShapedGlyph>& scratch,
                     TextLayoutResult& result) {
  scratch.clear();
  // Control characters (a tab, the '\r' of a "\r\n" break) have no glyph: they space.
  std::u32string visible(text);
  // The swap is one for one, so a cluster from the shaped copy also indexes text, which the space
  // and break tests below read.
  for (char32_t& c : visible)
    if (c < 0x20 || c == 0x7F) c = U' ';
  TextShaper::Shape(font, visible, scratch);
  const float px = options.pixelSize;
  const float limit = options.wrap && options.boxWidth > 0.0f ? options.boxWidth : INFINITY;

  size_t lineStart = 0;  // index in scratch
  while (true) {
    // Greedy: take glyphs while they fit; remember the last place a break is allowed.
    float x = 0.0f;
    size_t end = lineStart;
    size_t lastBreak = lineStart;  // scratch index where a break may go (0-length means none)
    while (end < scratch.size()) {
      const uint32_t cluster = scratch[end].cluster;
      size_t clusterEnd = end;
      float clusterWidth = 0.0f;
      // Glyphs of one cluster are measured together, so a line break cannot part them.
      while (clusterEnd < scratch.size() && scratch[clusterEnd].cluster == cluster)
        clusterWidth += scratch[clusterEnd++].advance * px;
      if (end > lineStart && TextLayout::BreakAllowedBefore(text, cluster)) lastBreak = end;
      const bool space = IsSpace(text[cluster]);
      // A space never overflows, it only adds to x, so the break comes before the next word. The
      // end > lineStart test lets through a first cluster wider than the box; without it the line
      // would stay empty and the outer loop would not advance.
      if (!space && x + clusterWidth > limit && end > lineStart) {
        // At 20 px a glyph and a limit of 100, "aaa bbb" overflows at the second b, so end goes
        // back to 4 and "bbb" opens the next line. With no break recorded, the word is cut where
        // it overflows.
        if (lastBreak > lineStart) end = lastBreak;
        break;
      }
      x += clusterWidth;
      end = clusterEnd;
    }
    // Trailing spaces hang past the line's end: they count neither for width nor alignment.
    size_t visibleEnd = end;
    while (visibleEnd > lineStart && IsSpace(text[scratch[visibleEnd - 1].cluster])) --visibleEnd;

    TextLine line;
    // Lines are counted across paragraphs: ascender 12 and lineHeight 20 give baselines 12, 32,
    // 52.
    line.baseline = result.ascender + static_cast<float>(result.lines.size()) * result.lineHeight;
    line.firstCluster =
        base + (lineStart < scratch.size() ? scratch[lineStart].cluster : static_cast<uint32_t>(text.size()));
    line.endCluster =
        base + (end < scratch.size() ? scratch[end].cluster : static_cast<uint32_t>(text.size()));
    line.firstGlyph = result.glyphs.size();
    float pen = 0.0f;
    for (size_t g = lineStart; g < end; ++g) {
      const ShapedGlyph& s = scratch[g];
      if (g < visibleEnd) line.width = pen + s.advance * px;
      PlacedGlyph placed;
      placed.face = s.face;
      placed.glyph = s.glyph;
      placed.origin = {pen + s.offset.x * px, line.baseline - s.offset.y * px};
      placed.cluster = base + s.cluster;
      placed.advance = s.advance * px;
      placed.line = static_cast<int>(result.lines.size());
      result.glyphs.push_back(placed);
      pen += s.advance * px;
    }
    line.glyphCount = result.glyphs.size() - line.firstGlyph;
    result.lines.push_back(line);
    if (end >= scratch.size()) break;
    lineStart = end;
  }
}

void Align(TextLayoutResult& result, const TextLayoutOptions& options) {
  for (TextLine& line : result.lines) {
    // Negative when an unwrapped line is wider than the box; a centred line then hangs over both
    // sides.
    const float room = options.boxWidth - line.width;
    if (options.align == TextAlign::Center)
      line.left = room * 0.5f;
    else if (options.align == TextAlign::Right)
      line.left = room;
    if (options.boxWidth <= 0.0f) line.left = 0.0f;
    // Shifts are whole pixels: a box of 100 and a width of 41 centre at 29.5, which becomes 30.
    line.left = std::round(line.left);
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g)
      result.glyphs[g].origin.x += line.left;
    result.size.x = std::max(result.size.x, line.width);
  }
}

}  // namespace

// In "a b" index 1 is refused and index 2 allowed, so spaces stay at the end of the earlier line.
bool TextLayout::BreakAllowedBefore(std::u32string_view text, size_t index) {
  if (index == 0 || index >= text.size()) return false;
  const char32_t prev = text[index - 1];
  const char32_t next = text[index];
  if (IsSpace(next)) return false;
  if (IsSpace(prev)) return true;
  if (IsClosing(next)) return false;
  return IsCjk(prev) || IsCjk(next) || prev == U'-';
}

TextLayoutResult TextLayout::Layout(const Font& font, std::u32string_view text,
                                    const TextLayoutOptions& options) {
  TextLayoutResult result;
  const FontFace* primary = font.Primary();
  // Without a primary face the result has no lines, a case both caret queries test first.
  if (primary == nullptr) return result;
  result.ascender = primary->Ascender() * options.pixelSize;
  result.lineHeight = primary->LineHeight() * options.pixelSize * options.lineSpacing;
  std::vector<ShapedGlyph> scratch;
  size_t start = 0;
  // Text that is empty or ends in "\n" still yields a last line without glyphs, so the caret has a
  // line to sit on.
  while (true) {
    size_t end = text.find(U'\n', start);
    const bool last = end == std::u32string_view::npos;
    if (last) end = text.size();
    LayoutParagraph(font, text.substr(start, end - start), static_cast<uint32_t>(start), options, scratch,
                    result);
    if (last) break;
    start = end + 1;
  }
  Align(result, options);
  result.size.y = static_cast<float>(result.lines.size()) * result.lineHeight;
  return result;
}

glm::vec2 TextLayoutResult::CaretPosition(uint32_t index) const {
  if (lines.empty()) return {0.0f, ascender};
  // A position at a line's end belongs to that line (the end of a wrapped line or before a break).
  const TextLine* line = &lines.back();
  for (const TextLine& candidate : lines)
    if (index <= candidate.endCluster) {
      line = &candidate;
      break;
    }
  float x = line->left;
  for (size_t g = line->firstGlyph; g < line->firstGlyph + line->glyphCount; ++g) {
    // An index inside a ligature gets its far edge: with clusters 0 and 2, index 1 lands after the
    // first glyph.
    if (glyphs[g].cluster >= index) break;
    x = glyphs[g].origin.x + glyphs[g].advance;
  }
  return {x, line->baseline};
}

uint32_t TextLayoutResult::IndexAt(glm::vec2 point) const {
  if (lines.empty()) return 0;
  size_t lineIndex = 0;
  // Adding lineHeight - ascender gives the line's bottom edge. Points above the first line or
  // below the last one use that line.
  while (lineIndex + 1 < lines.size() && point.y > lines[lineIndex].baseline + (lineHeight - ascender))
    ++lineIndex;
  const TextLine& line = lines[lineIndex];
  uint32_t best = line.firstCluster;
  for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
    const PlacedGlyph& glyph = glyphs[g];
    // The middle of a glyph decides: at origin 10 and advance 8, x below 14 gives its own cluster,
    // and from 14 on the next boundary.
    if (point.x < glyph.origin.x + glyph.advance * 0.5f) return glyph.cluster;
    best = g + 1 < line.firstGlyph + line.glyphCount ? glyphs[g + 1].cluster : line.endCluster;
  }
  return best;
}

}  // namespace platform
