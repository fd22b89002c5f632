#pragma once
// The UI components of one object, found in a single pass over its components: the
// canvas and the layout groups look at every object each frame.
#include "platform/core/GameObject.h"

namespace platform::ui {

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class OverlayPainter;
class RectTransform;

struct UiParts {
  RectTransform* rect = nullptr;
  LayoutGroup* group = nullptr;  // enabled only
  LayoutElement* element = nullptr;
  ContentSizeFitter* fitter = nullptr;  // enabled only
  CanvasGroup* canvasGroup = nullptr;   // enabled only
  bool masks = false;
  bool canvas = false;
  // An object carries at most a few graphics and overlays; more are not drawn.
  Graphic* graphics[4] = {};
  int graphicCount = 0;  // enabled ones
  OverlayPainter* overlays[2] = {};
  int overlayCount = 0;  // enabled ones

  static UiParts Of(const GameObject& object);
};

}  // namespace platform::ui
