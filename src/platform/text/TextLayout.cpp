/*
 * Turns a string into positioned glyphs grouped in lines, and maps between caret indices and
 * points in the finished result. Layout cuts the text at "\n" and passes the paragraphs in order
 * to LayoutParagraph, which shapes one, chooses its line ranges and appends them to the shared
 * result. Clusters count from the paragraph's start in scratch and from the whole text's start in
 * the result. Align runs last, and the caret queries rely on the positions it has shifted.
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
  // Replaced one for one, so the clusters the shaper reports index text just as well as visible.
  for (char32_t& c : visible)
    if (c < 0x20 || c == 0x7F) c = U' ';
  TextShaper::Shape(font, visible, scratch);
  const float px = options.pixelSize;
  // With an infinite limit the fit tests below never fail, so unwrapped text runs through the same
  // loops and gives one line per paragraph.
  const float limit = options.wrap && options.boxWidth > 0.0f ? options.boxWidth : INFINITY;

  // Greedy: take clusters while they fit; remember the last place a break is allowed.
  // Forward from the left end, or for right-to-left text in display order from the right
  // end, so that its first line holds the start of the reading.
  std::vector<std::pair<size_t, size_t>> segments;  // [first, end) glyph ranges of the lines
  // Past the last glyph this gives the paragraph's length, so a line that holds the last glyph
  // covers the text to its end.
  const auto clusterAt = [&](size_t g) {
    return g < scratch.size() ? scratch[g].cluster : uint32_t(text.size());
  };
  const auto breakBefore = [&](size_t g) { return TextLayout::BreakAllowedBefore(text, clusterAt(g)); };
  if (!options.rightToLeft) {
    size_t lineStart = 0;
    // The body runs once even with no glyphs: an empty paragraph still yields a line, which gives
    // blank lines their height.
    do {
      float x = 0.0f;
      size_t end = lineStart, lastBreak = lineStart;
      while (end < scratch.size()) {
        const uint32_t cluster = scratch[end].cluster;
        size_t clusterEnd = end;
        float clusterWidth = 0.0f;
        while (clusterEnd < scratch.size() && scratch[clusterEnd].cluster == cluster)
          clusterWidth += scratch[clusterEnd++].advance * px;
        if (end > lineStart && breakBefore(end)) lastBreak = end;
        // Spaces never overflow, and a line takes its first cluster however wide, so each pass
        // moves forward. With 10 px glyphs and a limit of 50, "abc def" overflows at 'e' (50 + 10)
        // and goes back to the break before 'd', leaving "abc ". Without such a break the word is
        // cut where it overflows.
        if (!IsSpace(text[cluster]) && x + clusterWidth > limit && end > lineStart) {
          if (lastBreak > lineStart) end = lastBreak;
          break;
        }
        x += clusterWidth;
        end = clusterEnd;
      }
      segments.emplace_back(lineStart, end);
      lineStart = end;
    } while (lineStart < scratch.size());
  } else {
    size_t lineEnd = scratch.size();
    do {
      float x = 0.0f;  // spaces at the right end hang outside the box: they start counting after a letter
      size_t start = lineEnd, lastBreak = lineEnd;
      bool lettered = false;
      while (start > 0) {
        const uint32_t cluster = scratch[start - 1].cluster;
        size_t clusterStart = start;
        float clusterWidth = 0.0f;
        while (clusterStart > 0 && scratch[clusterStart - 1].cluster == cluster)
          clusterWidth += scratch[--clusterStart].advance * px;
        // The boundary tested lies to the right of the cluster about to be taken. With the same
        // numbers "abc def" is cut before 'd': this line keeps "def", and the space becomes the
        // next line's right end, where it is not counted.
        if (start < lineEnd && breakBefore(start)) lastBreak = start;
        const bool space = IsSpace(text[cluster]);
        if (!space && x + clusterWidth > limit && start < lineEnd) {
          if (lastBreak < lineEnd) start = lastBreak;
          break;
        }
        lettered = lettered || !space;
        if (lettered) x += clusterWidth;
        start = clusterStart;
      }
      segments.emplace_back(start, lineEnd);
      lineEnd = start;
    } while (lineEnd > 0);
  }

  for (const auto& [lineStart, end] : segments) {
    // Spaces at the line's ends hang past it: they count neither for width nor alignment.
    size_t visibleStart = lineStart, visibleEnd = end;
    while (visibleEnd > lineStart && IsSpace(text[scratch[visibleEnd - 1].cluster])) --visibleEnd;
    // A left-to-right line keeps its leading spaces as an indent; in a right-to-left line the left
    // end is where reading stops, so spaces there are trailing ones.
    if (options.rightToLeft)
      while (visibleStart < visibleEnd && IsSpace(text[scratch[visibleStart].cluster])) ++visibleStart;

    TextLine line;
    line.baseline = result.ascender + static_cast<float>(result.lines.size()) * result.lineHeight;
    line.firstCluster = base + clusterAt(lineStart);
    line.endCluster = base + clusterAt(end);
    line.firstGlyph = result.glyphs.size();
    float pen = 0.0f;
    for (size_t g = lineStart; g < end; ++g) {
      if (g == visibleStart) pen = 0.0f;  // leading spaces of a right-to-left line sit left of its box
      const ShapedGlyph& s = scratch[g];
      if (g < visibleEnd) line.width = pen + s.advance * px;
      PlacedGlyph placed;
      placed.face = s.face;
      placed.glyph = s.glyph;
      // Shaper offsets point up while layout y points down, hence the minus.
      placed.origin = {pen + s.offset.x * px, line.baseline - s.offset.y * px};
      placed.cluster = base + s.cluster;
      placed.advance = s.advance * px;
      placed.pen = pen;
      placed.line = static_cast<int>(result.lines.size());
      result.glyphs.push_back(placed);
      pen += s.advance * px;
    }
    line.glyphCount = result.glyphs.size() - line.firstGlyph;
    result.lines.push_back(line);
  }
}

void Align(TextLayoutResult& result, const TextLayoutOptions& options) {
  for (TextLine& line : result.lines) {
    const float room = options.boxWidth - line.width;
    if (options.align == TextAlign::Center)
      line.left = room * 0.5f;
    else if (options.align == TextAlign::Right)
      line.left = room;
    if (options.boxWidth <= 0.0f) line.left = 0.0f;
    // Whole pixels, so alignment adds no fraction to glyph positions: a 41 px line centred in 100
    // has 29.5 to its left and starts at 30.
    line.left = std::round(line.left);
    for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      result.glyphs[g].origin.x += line.left;
      result.glyphs[g].pen += line.left;
    }
    result.size.x = std::max(result.size.x, line.width);
  }
}

}  // namespace

bool TextLayout::BreakAllowedBefore(std::u32string_view text, size_t index) {
  if (index == 0 || index >= text.size()) return false;
  const char32_t prev = text[index - 1];
  const char32_t next = text[index];
  // The order of the tests matters. A break falls after a run of spaces, not within it; a space
  // permits one even before closing punctuation; and closing punctuation is ruled out before the
  // CJK test, which would let it start a line after an ideograph.
  if (IsSpace(next)) return false;
  if (IsSpace(prev)) return true;
  if (IsClosing(next)) return false;
  return IsCjk(prev) || IsCjk(next) || prev == U'-';
}

TextLayoutResult TextLayout::Layout(const Font& font, std::u32string_view text,
                                    const TextLayoutOptions& options) {
  TextLayoutResult result;
  const FontFace* primary = font.Primary();
  if (primary == nullptr) return result;
  result.ascender = primary->Ascender() * options.pixelSize;
  result.lineHeight = primary->LineHeight() * options.pixelSize * options.lineSpacing;
  std::vector<ShapedGlyph> scratch;
  size_t start = 0;
  while (true) {
    size_t end = text.find(U'\n', start);
    const bool last = end == std::u32string_view::npos;
    if (last) end = text.size();
    LayoutParagraph(font, text.substr(start, end - start), static_cast<uint32_t>(start), options, scratch,
                    result);
    if (last) break;
    // A text ending in "\n" goes round once more with an empty paragraph, so "a\n" has two lines
    // and a caret can stand on the second.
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
    if (glyphs[g].cluster >= index) break;
    x = glyphs[g].origin.x + glyphs[g].advance;
  }
  return {x, line->baseline};
}

uint32_t TextLayoutResult::IndexAt(glm::vec2 point) const {
  if (lines.empty()) return 0;
  size_t lineIndex = 0;
  // The sum is the line's bottom edge: with ascender 12 and line height 20 the first line ends at
  // 12 + 8 = 20. Points above or below the text fall to the first or last line.
  while (lineIndex + 1 < lines.size() && point.y > lines[lineIndex].baseline + (lineHeight - ascender))
    ++lineIndex;
  const TextLine& line = lines[lineIndex];
  uint32_t best = line.firstCluster;
  for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
    const PlacedGlyph& glyph = glyphs[g];
    // Left of a glyph's middle the caret goes before it, otherwise before the next one, or to the
    // line's end after the last.
    if (point.x < glyph.origin.x + glyph.advance * 0.5f) return glyph.cluster;
    best = g + 1 < line.firstGlyph + line.glyphCount ? glyphs[g + 1].cluster : line.endCluster;
  }
  return best;
}

}  // namespace platform
