/*
 * Places children in equal cells, left to right and then down, in child order. Arranging and
 * measuring share Columns when the width is known, so both agree on where rows break. The
 * children's own preferred sizes play no part.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

int GridLayoutGroup::Columns(float width) const {
  if (fixedColumns > 0) return fixedColumns;
  const float inner = width - padding.x - padding.z;
  // A row of n cells has n - 1 gaps, so one gap is added before dividing: 320 inside the padding,
  // cells of 100 and gaps of 10 give 330 / 110 = 3. The minimum of 1 keeps the callers' divisions
  // valid.
  return std::max(1, static_cast<int>(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

void GridLayoutGroup::Arrange(const Rect& rect) {
  const std::vector<GameObject*> children = LayoutChildren();
  const int columns = Columns(rect.size.x);
  for (size_t i = 0; i < children.size(); ++i) {
    const int col = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    auto* rt = children[i]->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {padding.x + col * (cellSize.x + cellSpacing.x),
                            padding.y + row * (cellSize.y + cellSpacing.y)};
    rt->sizeDelta = cellSize;
  }
}

glm::vec2 GridLayoutGroup::Preferred(float availableWidth) const {
  const size_t count = LayoutChildren().size();
  const int columns = availableWidth > 0.0f ? Columns(availableWidth) : std::max(1, fixedColumns);
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give 0.
  const int rows = static_cast<int>((count + columns - 1) / columns);
  const int usedColumns = std::min<int>(columns, static_cast<int>(count));
  return {padding.x + padding.z + usedColumns * cellSize.x + std::max(0, usedColumns - 1) * cellSpacing.x,
          padding.y + padding.w + rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
}

}  // namespace platform::ui
