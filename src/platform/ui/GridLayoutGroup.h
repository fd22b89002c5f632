#pragma once
// Places the children in cells of one size, row by row.
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

class GridLayoutGroup : public LayoutGroup {
 public:
  TIDECROSS_CLONEABLE(GridLayoutGroup)
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 cellSpacing{0.0f};
  int fixedColumns = 0;  // 0: as many columns as fit the width
  void Arrange(const Rect& rect) override;
  glm::vec2 Preferred(float availableWidth) const override;
  int Columns(float width) const;
};

}  // namespace platform::ui
