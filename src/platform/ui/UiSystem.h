#pragma once
// The engine's UI service: the live canvases, the shared glyph atlas, the event system
// and the screen they all lay out for. It builds every canvas's draw list once a frame
// (after LateUpdate) and hands them to the renderer when one is open, which draws them
// over the 3D picture. Each frame's platform input reaches the widgets through the
// event system, right after the input module has taken in the window's events.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/DrawList2D.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/ui/EventSystem.h"

namespace platform::ui {

class Canvas;

class UiSystem {
 public:
  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Back-buffer size in pixels that screen canvases scale to.
  glm::vec2 ScreenSize() const { return screen_; }
  void ScreenSize(glm::vec2 pixels) { screen_ = pixels; }
  // Insets (left, top, right, bottom; pixels) kept free by safe-area rects (notches).
  glm::vec4 SafeAreaInsets() const { return safeInsets_; }
  void SafeAreaInsets(glm::vec4 insets) { safeInsets_ = insets; }

  EventSystem& Events() { return events_; }
  GlyphAtlas& Atlas() { return atlas_; }

  // Live canvases, lowest sorting order first (drawing order).
  std::vector<Canvas*> Canvases() const;
  // Lays out and paints every live canvas now (the frame loop does it after LateUpdate).
  void Build();
  // The screen-space canvases' lists, in drawing order.
  std::vector<const DrawList2D*> ScreenDrawLists() const;
  // World-space canvases' lists (their WorldTransform set).
  std::vector<const DrawList2D*> WorldDrawLists() const;

  // Once a frame: follow the window's size, build, submit to an open renderer.
  void Frame();

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);

 private:
  glm::vec2 screen_{1280.0f, 720.0f};
  glm::vec4 safeInsets_{0.0f};
  EventSystem events_;
  GlyphAtlas atlas_;
  std::vector<Canvas*> canvases_;
  int buildSystem_ = 0;
  int inputSystem_ = 0;
};

}  // namespace platform::ui
