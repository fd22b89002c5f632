#pragma once
// Base of the UI's components. The canvas visits every object of its tree each frame;
// these accessors tell it what a component is with one cast per component instead of
// one per type it looks for.
#include "platform/core/Component.h"

namespace platform::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class OverlayPainter;
class RectMask;
class RectTransform;

class UiComponent : public Component {
 public:
  virtual RectTransform* AsRectTransform() { return nullptr; }
  virtual Graphic* AsGraphic() { return nullptr; }
  virtual LayoutGroup* AsLayoutGroup() { return nullptr; }
  virtual LayoutElement* AsLayoutElement() { return nullptr; }
  virtual ContentSizeFitter* AsContentSizeFitter() { return nullptr; }
  virtual CanvasGroup* AsCanvasGroup() { return nullptr; }
  virtual RectMask* AsRectMask() { return nullptr; }
  virtual OverlayPainter* AsOverlayPainter() { return nullptr; }
  virtual Canvas* AsCanvas() { return nullptr; }

 protected:
  UiComponent() = default;
  UiComponent(const UiComponent& other) : Component(other) {}
};

}  // namespace platform::ui
