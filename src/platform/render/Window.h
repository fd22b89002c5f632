#pragma once
// The game window and its OpenGL 3.3 core context (OpenGL ES 3 on phones), through SDL2.
// Offscreen (tests, headless screenshots) uses SDL's offscreen video driver, which
// makes an EGL context on Mesa with no display at all.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Result.h"

union SDL_Event;
struct SDL_Window;

namespace platform {

struct WindowOptions {
  std::string title;  // empty: the program's name (AppInfo::name)
  int width = 1280;
  int height = 720;
  bool offscreen = false;  // no visible window; rendering goes to the renderer's own targets
  bool resizable = true;
  bool fullscreen = false;
  bool gles = false;  // an OpenGL ES 3.0 context (always on phones): checks the shaders stay portable
};

class Window {
 public:
  // The window with its GL context current, or why none can be made.
  static Result<std::unique_ptr<Window>> Create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drawable size in pixels (the offscreen size when offscreen).
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Offscreen() const { return offscreen_; }
  bool IsGles() const { return gles_; }
  // Offscreen only: the size frames are rendered at.
  void OffscreenSize(int width, int height) {
    if (offscreen_ && width > 0 && height > 0) {
      width_ = width;
      height_ = height;
    }
  }

  void Fullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }
  // Swap every count-th refresh (0: no vsync). Returns the count in force: a count the
  // driver refuses falls back to 1; offscreen ignores it and returns 0.
  int SwapInterval(int count);
  void Present();
  // Handles window events (resize, close) and hands every event to the listener
  // (the input module). Returns false once the player closed the window.
  bool PumpEvents();
  void EventListener(std::function<void(const SDL_Event&)> listener) { listener_ = std::move(listener); }
  SDL_Window* Native() const { return window_; }

 private:
  Window() = default;
  void RefreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool offscreen_ = false;
  bool gles_ = false;
  bool fullscreen_ = false;
  std::function<void(const SDL_Event&)> listener_;
};

}  // namespace platform
