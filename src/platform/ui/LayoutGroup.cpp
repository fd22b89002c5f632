/*
 * Measures children and places them along a main axis, a column or a row, with the other axis as
 * the cross axis. PreferredSizeOf and the groups' Preferred call each other, so nested groups are
 * measured from the inside out. ArrangeLinear gathers sizes, hands out spare room or shrinks to
 * fit, then walks a pen along the main axis. Measuring and arranging both go through
 * LayoutChildren, so they see the same children in the same order.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiParts.h"

namespace platform::ui {

namespace {

// 0 start, 0.5 centre, 1 end of the free space, for each axis of an anchor.
glm::vec2 AlignmentFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  // The column comes from the remainder and the row from the quotient, so the anchors must stay
  // numbered row by row, three to a row: 5 gives (1, 0.5), the right end at mid height.
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

void PlaceChild(GameObject& child, const Rect& parent, glm::vec2 position, glm::vec2 size) {
  auto* rt = child.GetComponent<RectTransform>();
  if (rt == nullptr) return;
  // With anchors and pivot at the parent's min corner, the anchored position is simply the offset
  // from that corner.
  rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
  rt->pivot = {0.0f, 0.0f};
  rt->anchoredPosition = position - parent.min;
  rt->sizeDelta = size;
}

}  // namespace

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
  std::vector<GameObject*> children;
  const Transform& t = transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (!child.ActiveSelf()) continue;
    const UiParts parts = UiParts::Of(child);
    // Callers use each child's RectTransform without a null check, relying on this filter.
    if (parts.rect == nullptr || (parts.element != nullptr && parts.element->ignoreLayout)) continue;
    children.push_back(&child);
  }
  return children;
}

glm::vec2 PreferredSizeOf(const GameObject& object, float availableWidth) {
  const UiParts parts = UiParts::Of(object);
  // -1 marks an axis nobody has answered yet. A group or the largest graphic answers first, the
  // RectTransform fills what is still negative, and a LayoutElement overrides either axis on its
  // own.
  glm::vec2 size{-1.0f};
  if (parts.group != nullptr) {
    size = parts.group->Preferred(availableWidth);
  } else {
    for (int i = 0; i < parts.graphicCount; ++i)
      size = glm::max(size, parts.graphics[i]->PreferredSize(availableWidth));
  }
  if (const RectTransform* rt = parts.rect) {
    if (size.x < 0.0f) size.x = rt->sizeDelta.x;
    if (size.y < 0.0f) size.y = rt->sizeDelta.y;
  }
  if (const LayoutElement* e = parts.element) {
    if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
  }
  return glm::max(size, glm::vec2(0.0f));
}

float FlexibleOf(const GameObject& object, bool vertical) {
  const auto* e = object.GetComponent<LayoutElement>();
  return e == nullptr ? 0.0f : (vertical ? e->flexibleHeight : e->flexibleWidth);
}

void LayoutGroup::ArrangeLinear(const Rect& rect) {
  const std::vector<GameObject*> children = LayoutChildren();
  // Also keeps size() - 1 below from wrapping around, as it is unsigned.
  if (children.empty()) return;
  const Rect inner{
      rect.min + glm::vec2(padding.x, padding.y),
      glm::max(rect.size - glm::vec2(padding.x + padding.z, padding.y + padding.w), glm::vec2(0.0f))};
  const int m = axis.vertical ? 1 : 0;  // main axis
  const int c = 1 - m;                  // cross axis
  const bool controlMain = axis.vertical ? axis.controlHeight : axis.controlWidth;
  const bool controlCross = axis.vertical ? axis.controlWidth : axis.controlHeight;
  const bool expandMain = axis.vertical ? axis.expandHeight : axis.expandWidth;
  const bool expandCross = axis.vertical ? axis.expandWidth : axis.expandHeight;

  std::vector<glm::vec2> sizes;
  float total = spacing * static_cast<float>(children.size() - 1);
  float flexible = 0.0f;
  for (GameObject* child : children) {
    const auto* rt = child->GetComponent<RectTransform>();
    // Only a column knows its children's width beforehand, which wrapping text needs to find its
    // height; a row passes -1 for unknown.
    const glm::vec2 preferred = PreferredSizeOf(*child, axis.vertical ? inner.size.x : -1.0f);
    glm::vec2 size = rt->sizeDelta;
    if (controlMain) size[m] = preferred[m];
    // A child that isn't stretched keeps its preferred cross size, but never more than the inner
    // rect offers.
    if (controlCross) size[c] = expandCross ? inner.size[c] : std::min(preferred[c], inner.size[c]);
    sizes.push_back(size);
    total += size[m];
    flexible += FlexibleOf(*child, axis.vertical);
  }
  // Space left over goes to flexible children, or to all when the group expands them.
  const float extra = inner.size[m] - total;
  if (extra > 0.0f && controlMain && (flexible > 0.0f || expandMain)) {
    for (size_t i = 0; i < children.size(); ++i) {
      // Flexible shares win over even expansion. With 100 to spare and shares of 1 and 3, the
      // children gain 25 and 75; without shares, two children gain 50 each.
      const float share = flexible > 0.0f ? FlexibleOf(*children[i], axis.vertical) / flexible
                                          : 1.0f / static_cast<float>(children.size());
      sizes[i][m] += extra * share;
    }
    total = inner.size[m];
  } else if (extra < 0.0f && controlMain) {
    // Too little room: everyone shrinks in proportion rather than spilling out.
    const float spacingTotal = spacing * static_cast<float>(children.size() - 1);
    const float content = total - spacingTotal;
    // Gaps keep their size and only the children shrink: two of 150 with a gap of 20 in 200 give
    // 180 / 300 = 0.6, so 90 each. Children with no size at all would divide by zero, hence the
    // check.
    const float fit = content > 0.0f ? std::max(0.0f, inner.size[m] - spacingTotal) / content : 0.0f;
    for (glm::vec2& size : sizes) size[m] *= fit;
    total = inner.size[m];
  }
  const glm::vec2 align = AlignmentFraction(childAlignment);
  // Space still free shifts the whole run by the alignment. On overflow the offset is 0, so the
  // run begins at the inner edge.
  float pen = inner.min[m] + std::max(0.0f, inner.size[m] - total) * align[m];
  for (size_t i = 0; i < children.size(); ++i) {
    glm::vec2 position;
    position[m] = pen;
    position[c] = inner.min[c] + (inner.size[c] - sizes[i][c]) * align[c];
    // Only the placed position is rounded; the pen keeps its fraction, so rounding errors don't
    // add up along the run.
    PlaceChild(*children[i], rect, glm::round(position), sizes[i]);
    pen += sizes[i][m] + spacing;
  }
}

// Adds up the children along the main axis and takes the largest across it, then adds gaps and
// padding. An available width of 0 or less counts as unknown and is passed on as -1.
glm::vec2 LayoutGroup::PreferredLinear(float availableWidth) const {
  const int m = axis.vertical ? 1 : 0;
  const int c = 1 - m;
  const float innerWidth =
      availableWidth > 0.0f ? std::max(0.0f, availableWidth - padding.x - padding.z) : -1.0f;
  glm::vec2 size{0.0f};
  const std::vector<GameObject*> children = LayoutChildren();
  for (GameObject* child : children) {
    const glm::vec2 p = PreferredSizeOf(*child, axis.vertical ? innerWidth : -1.0f);
    size[m] += p[m];
    size[c] = std::max(size[c], p[c]);
  }
  if (!children.empty()) size[m] += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.x + padding.z, padding.y + padding.w);
}

}  // namespace platform::ui
