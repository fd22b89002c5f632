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

// How a screen canvas turns the reference resolution into a scale.
enum class ScreenMatchMode {
  // A log-space blend of the width and height scales (matchWidthOrHeight).
  MatchWidthOrHeight,
  // The smaller of the two: the canvas is at least the reference size both ways, so nothing
  // laid out for the reference falls off a screen of another shape.
  Expand,
};

class Canvas : public UiComponent {
 public:
  Canvas* AsCanvas() override { return this; }
  TIDECROSS_CLONEABLE(Canvas)

  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  // The reference on screens taller than wide; (0, 0): referenceResolution there too.
  glm::vec2 portraitReferenceResolution{0.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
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
  // The reference resolution in force for a screen size.
  glm::vec2 ReferenceFor(glm::vec2 screen) const;
  // Whether the last build was for a screen taller than wide (ScreenShapeSwitch follows it).
  bool Portrait() const { return portrait_; }
  // Whether the canvas has been built at least once (Portrait() is known).
  bool Built() const { return built_; }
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

  void ApplyAspect(bool portrait);

  float scale_ = 1.0f;
  glm::vec2 size_{0.0f};
  bool portrait_ = false;
  bool built_ = false;
  DrawList2D list_;
  std::vector<Hit> hits_;
};

}  // namespace platform::ui
