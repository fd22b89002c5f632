#include "platform/text/CaretMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace platform {

namespace {

// The line TextLayoutResult::CaretPosition puts a display position on.
int LineOf(const TextLayoutResult& layout, uint32_t index) {
  for (size_t l = 0; l < layout.lines.size(); ++l)
    if (index <= layout.lines[l].endCluster) return static_cast<int>(l);
  return layout.lines.empty() ? 0 : static_cast<int>(layout.lines.size()) - 1;
}

// A display cluster (the code points HarfBuzz draws together) on screen.
struct Span {
  float left = 0.0f, right = 0.0f;
  int line = 0;
  bool placed = false;
  uint32_t cluster = 0;  // its first display code point
};

// Splits [left, right] into count equal parts and returns part i, counted from the right
// when fromRight is set.
Span Share(const Span& whole, size_t i, size_t count, bool fromRight) {
  const float w = (whole.right - whole.left) / static_cast<float>(count);
  const size_t slot = fromRight ? count - 1 - i : i;
  Span part = whole;
  part.left = whole.left + w * static_cast<float>(slot);
  part.right = part.left + w;
  return part;
}

// The cluster each display code point is drawn in, from the layout.
std::vector<Span> DisplaySpans(size_t displayLength, const TextLayoutResult& layout) {
  std::vector<Span> spans(displayLength);
  for (size_t l = 0; l < layout.lines.size(); ++l) {
    const TextLine& line = layout.lines[l];
    const size_t end = line.firstGlyph + line.glyphCount;
    for (size_t g = line.firstGlyph; g < end;) {
      const uint32_t cluster = layout.glyphs[g].cluster;
      Span whole{layout.glyphs[g].pen, layout.glyphs[g].pen, static_cast<int>(l), true, cluster};
      for (; g < end && layout.glyphs[g].cluster == cluster; ++g) {
        whole.left = std::min(whole.left, layout.glyphs[g].pen);
        whole.right = std::max(whole.right, layout.glyphs[g].pen + layout.glyphs[g].advance);
      }
      const uint32_t next = g < end ? layout.glyphs[g].cluster : line.endCluster;
      for (uint32_t d = cluster; d < std::max(next, cluster + 1) && d < displayLength; ++d) spans[d] = whole;
    }
  }
  return spans;
}

}  // namespace

CaretMap::CaretMap(const RtlDisplayText& text, const TextLayoutResult& layout)
    : lineHeight_(layout.lineHeight), ascender_(layout.ascender) {
  for (const TextLine& line : layout.lines) baselines_.push_back(line.baseline);
  if (baselines_.empty()) baselines_.push_back(layout.ascender);
  const std::vector<Span> display = DisplaySpans(text.display.size(), layout);
  // A display position the layout does not draw (a line break): an empty span at its caret.
  auto spanAt = [&](uint32_t d) {
    if (d < display.size() && display[d].placed) return display[d];
    const float x = layout.CaretPosition(d).x;
    return Span{x, x, LineOf(layout, d), true, d};
  };

  const size_t n = text.displayIndex.size();
  boxes_.resize(n);
  for (size_t i = 0; i < n;) {
    // Logical neighbours drawn in one cluster (a lam-alef, a letter and its marks, a
    // ligature) share its width in reading order: from the right when right to left.
    const Span whole = spanAt(text.displayIndex[i]);
    size_t j = i + 1;
    while (j < n && spanAt(text.displayIndex[j]).cluster == whole.cluster) ++j;
    for (size_t k = i; k < j; ++k) {
      const uint32_t d = text.displayIndex[k];
      const bool rtl = k < text.rightToLeft.size() && text.rightToLeft[k];
      const Span part = Share(whole, k - i, j - i, rtl);
      const bool lineBreak = d < text.display.size() && text.display[d] == U'\n';
      boxes_[k] = Box{part.left, part.right, part.line, rtl, lineBreak};
    }
    i = j;
  }

  carets_.resize(n + 1);
  for (size_t p = 0; p <= n; ++p) {
    // Against the code point before, else the one after; the one after's edge is also where
    // a click finds the position (at a direction change the two edges are apart).
    const Box* before = p > 0 && !boxes_[p - 1].lineBreak ? &boxes_[p - 1] : nullptr;
    const Box* after = p < n && !boxes_[p].lineBreak ? &boxes_[p] : nullptr;
    Caret& c = carets_[p];
    if (after != nullptr) c.alternate = {after->rightToLeft ? after->right : after->left, after->line};
    if (before != nullptr) {
      c.shown = {before->rightToLeft ? before->left : before->right, before->line};
    } else if (after != nullptr) {
      c.shown = c.alternate;
    } else {  // an empty line, or an empty text
      const uint32_t d = p < n ? text.displayIndex[p] : static_cast<uint32_t>(text.display.size());
      c.shown = {layout.CaretPosition(d).x, LineOf(layout, d)};
    }
    if (after == nullptr) c.alternate = c.shown;
  }
}

glm::vec2 CaretMap::CaretPosition(uint32_t index) const {
  const Place& c = carets_[std::min<size_t>(index, carets_.size() - 1)].shown;
  return {c.x, Baseline(c.line)};
}

float CaretMap::Baseline(int line) const {
  return baselines_[std::clamp<size_t>(static_cast<size_t>(std::max(line, 0)), 0, baselines_.size() - 1)];
}

uint32_t CaretMap::IndexAt(glm::vec2 point) const {
  size_t line = 0;
  while (line + 1 < baselines_.size() && point.y > baselines_[line] + (lineHeight_ - ascender_)) ++line;
  // Nearest on the line under the point (lines farther away only when it has no caret);
  // a caret's drawn place wins a tie with another position's alternate place.
  uint32_t best = 0;
  std::tuple<int, float, int> bestScore{INT32_MAX, INFINITY, 0};
  for (size_t p = 0; p < carets_.size(); ++p) {
    int rank = 0;
    for (const Place& place : {carets_[p].shown, carets_[p].alternate}) {
      const std::tuple<int, float, int> score{std::abs(place.line - static_cast<int>(line)),
                                              std::abs(place.x - point.x), rank++};
      if (score < bestScore) {
        best = static_cast<uint32_t>(p);
        bestScore = score;
      }
    }
  }
  return best;
}

std::vector<CaretMap::Band> CaretMap::Bands(uint32_t from, uint32_t to) const {
  std::vector<const Box*> covered;
  for (size_t i = from; i < std::min<size_t>(to, boxes_.size()); ++i)
    if (!boxes_[i].lineBreak) covered.push_back(&boxes_[i]);
  std::sort(covered.begin(), covered.end(), [](const Box* a, const Box* b) {
    return a->line != b->line ? a->line < b->line : a->left < b->left;
  });
  std::vector<Band> bands;
  int bandLine = -1;
  for (const Box* box : covered) {
    const float baseline = Baseline(box->line);
    if (!bands.empty() && box->line == bandLine && box->left <= bands.back().x1 + 0.5f) {
      bands.back().x1 = std::max(bands.back().x1, box->right);
    } else {
      bands.push_back(Band{box->left, box->right, baseline});
      bandLine = box->line;
    }
  }
  return bands;
}

}  // namespace platform
