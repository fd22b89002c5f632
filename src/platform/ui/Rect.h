#pragma once
// An axis-aligned rectangle: origin top left, y down (the UI's and DrawList2D's convention).
#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace platform::ui {

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  Rect Scaled(float s) const { return Rect{min * s, size * s}; }
  // Grown by d on every side (shrunk for negative d).
  Rect Inflated(float d) const { return Rect{min - glm::vec2(d), size + glm::vec2(2.0f * d)}; }
  Rect Intersect(const Rect& o) const {
    const glm::vec2 lo = glm::max(min, o.min);
    const glm::vec2 hi = glm::min(Max(), o.Max());
    return Rect{lo, glm::max(hi - lo, glm::vec2(0.0f))};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform::ui
