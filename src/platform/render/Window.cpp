/*
 * Opens an SDL window with a current OpenGL context, or a hidden one when offscreen is asked for
 * or no display can be started. Create starts video, sets the context attributes, then makes the
 * window and the context, in that order because SDL reads each setting at the next step.
 * Afterwards PumpEvents keeps the size up to date and Present shows frames; most on-screen
 * operations do nothing when offscreen.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/base/Log.h"

namespace platform {
namespace {

Result<void> InitVideo(bool offscreen) {
  // Once video runs this returns at once, so Create can call it again after a successful first
  // try. The driver hint has to come before the init call, which is when SDL picks its driver.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return {};
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Fail(std::string("video init failed: ") + SDL_GetError());
  return {};
}

void AskForContext(bool gles) {
  // Clears attributes left by an earlier window, so only the ones set here shape the new context.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& options) {
  bool offscreen = options.offscreen;
  // A failed on-screen start is not fatal: the flag flips and the next InitVideo call tries the
  // offscreen driver.
  if (!offscreen && !InitVideo(false)) {
    Log::Warning("no display found ({}): rendering offscreen", SDL_GetError());
    offscreen = true;
  }
  if (Result<void> video = InitVideo(offscreen); !video) return video.AsFailure();
#ifdef __ANDROID__
  const bool gles = true;
#else
  const bool gles = options.gles;
#endif
  AskForContext(gles);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable && !offscreen) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  std::unique_ptr<Window> window(new Window());
  window->offscreen_ = offscreen;
  window->gles_ = gles;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  // An early return destroys the half-built Window, whose destructor skips handles that are still
  // null.
  if (window->window_ == nullptr) return Fail(std::string("cannot open a window: ") + SDL_GetError());
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr)
    return Fail(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(window->window_, window->context_);
  window->fullscreen_ = options.fullscreen && !offscreen;
  if (offscreen) {
    window->width_ = options.width;
    window->height_ = options.height;
  } else {
    // On a high-DPI display the drawable can have more pixels than the size asked for, so it is
    // read back.
    window->RefreshSize();
  }
  Log::Info("renderer: {} on {} ({}x{}{})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), window->width_, window->height_,
            offscreen ? ", offscreen" : "");
  return window;
}

Window::~Window() {
  // The context goes first, while the window it was made for still exists.
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void Window::RefreshSize() {
  if (!offscreen_) SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

void Window::Fullscreen(bool on) {
  if (offscreen_ || on == fullscreen_) return;
  // The flag changes only when SDL accepts the switch, so it keeps matching the real state.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  RefreshSize();
}

int Window::SwapInterval(int count) {
  if (offscreen_) return 0;
  if (count <= 0) {
    SDL_GL_SetSwapInterval(0);
    return 0;
  }
  if (SDL_GL_SetSwapInterval(count) == 0) return count;
  SDL_GL_SetSwapInterval(1);
  return 1;
}

void Window::Present() {
  if (!offscreen_) SDL_GL_SwapWindow(window_);
}

bool Window::PumpEvents() {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))
      Fullscreen(!fullscreen_);
    // The listener runs after the window's own handling, so on a resize it already sees the new
    // size.
    if (listener_) listener_(event);
  }
  return open;
}

}  // namespace platform
