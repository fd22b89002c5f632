#pragma once
// Caret geometry for text edited in logical order and drawn in display order (the
// right-to-left shaper's output, or the text itself): where the caret between two logical
// code points goes on screen, which logical position a click lands on, and the visual
// bands a logical selection covers. Built from the shaper's map and the layout of the
// display text; positions are layout pixels, as TextLayoutResult's.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/text/RtlShaper.h"
#include "platform/text/TextLayout.h"

namespace platform {

class CaretMap {
 public:
  // A horizontal band on one line: x0 <= x1, baseline of the line.
  struct Band {
    float x0 = 0.0f, x1 = 0.0f;
    float baseline = 0.0f;
  };

  CaretMap(const RtlDisplayText& text, const TextLayoutResult& layout);

  // Logical code points.
  uint32_t Length() const { return static_cast<uint32_t>(boxes_.size()); }
  // The caret before logical code point index (0..Length()): x and the line's baseline.
  // It sits against the code point before it (its right edge when that one reads left to
  // right, its left edge when right to left), so a caret follows what was just typed.
  glm::vec2 CaretPosition(uint32_t index) const;
  // The logical position nearest to point on the line under it, by where its caret is
  // drawn or by the edge of the code point after it: at a direction change one position
  // has two places on screen, and a click on either finds it.
  uint32_t IndexAt(glm::vec2 point) const;
  // The bands covering logical code points [from, to): a selection across a direction
  // change may be split on screen. Left to right within a line, lines in order.
  std::vector<Band> Bands(uint32_t from, uint32_t to) const;

 private:
  // Where one logical code point is drawn; a code point of a several-code-point cluster
  // (a ligature, a letter with its marks) gets its share of the cluster's width.
  struct Box {
    float left = 0.0f, right = 0.0f;
    int line = 0;
    bool rightToLeft = false;
    bool lineBreak = false;
  };
  float Baseline(int line) const;

  std::vector<Box> boxes_;
  struct Place {
    float x = 0.0f;
    int line = 0;
  };
  // Per logical position 0..Length(): where its caret is drawn, and the edge of the code
  // point after it, where a click also finds it.
  struct Caret {
    Place shown, alternate;
  };
  std::vector<Caret> carets_;
  std::vector<float> baselines_;
  float lineHeight_ = 0.0f, ascender_ = 0.0f;
};

}  // namespace platform
