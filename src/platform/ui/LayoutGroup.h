#pragma once
// Base of the layout groups, which place their children from the children's preferred
// sizes: in a column (VerticalLayoutGroup), a row (HorizontalLayoutGroup) or a grid.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponent.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

class LayoutGroup : public UiComponent {
 public:
  LayoutGroup* AsLayoutGroup() override { return this; }
  glm::vec4 padding{0.0f};  // left, top, right, bottom
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // For the column and row groups: which sizes the group sets and which it stretches.
  struct Axis {
    bool vertical = true;
    bool controlWidth = true;
    bool controlHeight = true;
    bool expandWidth = true;
    bool expandHeight = false;
  } axis;

  // Positions and sizes the active children inside rect (canvas units).
  virtual void Arrange(const Rect& rect) = 0;
  // The size the group wants for its children, for an available width.
  virtual glm::vec2 Preferred(float availableWidth) const = 0;

 protected:
  // Children that take part in layout (active, not ignoring layout).
  std::vector<GameObject*> LayoutChildren() const;
  void ArrangeLinear(const Rect& rect);
  glm::vec2 PreferredLinear(float availableWidth) const;
};

// The preferred size of any UI object: its LayoutElement, its layout group, its
// graphic's (a text's measured size) or else its RectTransform's size.
glm::vec2 PreferredSizeOf(const GameObject& object, float availableWidth);
// Its LayoutElement's flexible share along one axis (0 without one).
float FlexibleOf(const GameObject& object, bool vertical);

}  // namespace platform::ui
