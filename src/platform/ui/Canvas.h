#pragma once
// The root of a UI: scales from a reference resolution to the screen (matching width,
// height or a blend), lays out its tree of RectTransforms and paints it into a
// DrawList2D each frame. A world-space canvas (texts on a car body) draws in 3D.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiComponent.h"

namespace platform::ui {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public UiComponent {
 public:
  Canvas* AsCanvas() override { return this; }
  TIDECROSS_CLONEABLE(Canvas)

  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  // 0 scales with the width, 1 with the height, between: a blend in log space.
  float matchWidthOrHeight = 0.5f;
  // Higher orders draw later (on top) and catch the pointer first.
  int sortingOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  // World space: the canvas's size in canvas units and how many units make a metre.
  glm::vec2 worldSize{512.0f, 128.0f};
  float unitsPerMetre = 256.0f;
  // World space: pixels rasterized per canvas unit (text sharpness).
  float worldPixelsPerUnit = 2.0f;

  // Screen pixels per canvas unit for a screen size.
  float ScaleFactorFor(glm::vec2 screen) const;
  // From the last build.
  float ScaleFactor() const { return scale_; }
  glm::vec2 Size() const { return size_; }

  // Lays out and paints the tree into DrawList(); the UI system does this every frame.
  void Build(glm::vec2 screenSize, glm::vec4 safeInsets, GlyphAtlas& atlas);
  const DrawList2D& DrawList() const { return list_; }

  // What the last build drew that catches the pointer, in drawing order.
  struct Hit {
    Ref<Graphic> graphic;
    Rect rect;  // screen pixels
    Rect clip;  // screen pixels; the whole screen when unclipped
  };
  const std::vector<Hit>& Hits() const { return hits_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct BuildState;
  void BuildNode(GameObject& object, const Rect& parentRect, BuildState& state);

  float scale_ = 1.0f;
  glm::vec2 size_{0.0f};
  DrawList2D list_;
  std::vector<Hit> hits_;
};

}  // namespace platform::ui
