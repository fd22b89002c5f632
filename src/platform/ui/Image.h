#pragma once
// The image widget: a sprite (plain, nine-sliced or filled) or, without one, a flat or
// rounded rectangle, optionally with a soft shadow and an outline: the panels' look.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  TIDECROSS_CLONEABLE(Image)

  ui::Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1 of the rect drawn, from the left (or top)
  bool preserveAspect = false;
  float cornerRadius = 0.0f;  // canvas units; used when there is no sprite
  bool shadow = false;        // the theme's soft shadow under the shape
  float outlineWidth = 0.0f;  // canvas units; 0: none
  glm::vec4 outlineColor{1.0f, 1.0f, 1.0f, 0.2f};

  void Paint(UiPainter& painter, const Rect& rect, float scale) override;
  glm::vec2 PreferredSize(float availableWidth) const override;
};

}  // namespace platform::ui
