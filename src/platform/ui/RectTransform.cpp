/*
 * Turns anchors, pivot, size and offset into a rectangle inside a parent, with two setters for the
 * usual placements.
 */
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivotAt) {
  anchorMin = anchorMax = anchor;
  // A negative x marks the pivot as not given, so the box hangs from its anchor.
  pivot = pivotAt.x < 0.0f ? anchor : pivotAt;
  sizeDelta = size;
  anchoredPosition = position;
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  // Margins 10 and 30 in a 200-wide parent give sizeDelta -40 and position -10, so x runs from 10
  // to 170.
  sizeDelta = {-(left + right), -(top + bottom)};
  anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

Rect RectTransform::ComputeAt(const Rect& parent, glm::vec2 position) const {
  const glm::vec2 lo = parent.min + anchorMin * parent.size;
  const glm::vec2 hi = parent.min + anchorMax * parent.size;
  const glm::vec2 size = glm::max(hi - lo + sizeDelta, glm::vec2(0.0f));
  const glm::vec2 pivotPoint = lo + (hi - lo) * pivot + position;
  return Rect{pivotPoint - size * pivot, size};
}

}  // namespace platform::ui
