#pragma once
// A colour picker for the paint panels: a saturation/value square for the current hue
// and a hue bar beside it. Dragging either raises onColorChanged with the sRGB colour.
#include "platform/core/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"

namespace platform::ui {

class ColorPicker : public Graphic, public PointerHandler {
 public:
  TIDECROSS_CLONEABLE(ColorPicker)
  ColorPicker() = default;
  ColorPicker(const ColorPicker& other);

  // sRGB 0..1, alpha 1. Setting a different colour raises onColorChanged.
  glm::vec4 Color() const;
  void Color(glm::vec4 rgb);
  void SetColorWithoutNotify(glm::vec4 rgb);
  // Hue 0..1, saturation 0..1, value 0..1.
  glm::vec3 Hsv() const { return hsv_; }

  float hueBarWidth = 40.0f;  // canvas units
  float gap = 16.0f;
  // Bind a listener to its component so it dies with it: onColorChanged.Add(*this, fn).
  Event<glm::vec4> onColorChanged;

  static glm::vec3 HsvToRgb(glm::vec3 hsv);
  static glm::vec3 RgbToHsv(glm::vec3 rgb);

  void Paint(UiPainter& painter, const Rect& rect, float scale) override;
  bool WantsDrag() const override { return true; }
  bool DragsImmediately() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override { Pick(e.position, false); }

 private:
  // The square and the bar inside a screen rect.
  void Areas(const Rect& rect, float scale, Rect& square, Rect& bar) const;
  void Pick(glm::vec2 position, bool choosePart);
  void SetHsv(glm::vec3 hsv, bool notify);

  glm::vec3 hsv_{0.0f, 1.0f, 1.0f};
  bool draggingHue_ = false;
  Rect lastRect_;
  float lastScale_ = 1.0f;
};

}  // namespace platform::ui
