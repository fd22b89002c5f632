#pragma once
// Base of everything a canvas draws (images, texts, the colour picker). A graphic with
// raycastTarget set also catches the pointer for its object and the objects above it.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiPainter.h"

namespace platform::ui {

class Graphic : public UiComponent {
 public:
  Graphic* AsGraphic() override { return this; }
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;
  // Multiplied into color by a selectable's colour transition.
  glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};

  // Draws into screen pixels; rect is the object's screen rect, scale the canvas scale.
  virtual void Paint(UiPainter& painter, const Rect& rect, float scale) = 0;
  // The size a layout group should give it (canvas units) for the available width;
  // negative components: no preference.
  virtual glm::vec2 PreferredSize(float /*availableWidth*/) const { return {-1.0f, -1.0f}; }

  glm::vec4 TintedColor() const { return color * tint; }
};

}  // namespace platform::ui
