#pragma once
// One start of the app, shared by a normal run and a scripted run: the engine, the window
// (or an offscreen context), the start-up checks and the scenes of the build list.
// Destroying it ends the app as a player quitting does: every scene and service is torn
// down, so stores flush and files close.
#include <memory>
#include <string>
#include <vector>

#include "AppMode.h"
#include "platform/base/Clock.h"
#include "platform/core/Engine.h"

class AppSession {
 public:
  // How to draw: not at all (headless), in a window, or offscreen (headless captures).
  enum class Output { None, Window, Offscreen };

  // `clock`: null for the real clock (a normal run).
  AppSession(const AppOptions& options, Output output, std::shared_ptr<platform::Clock> clock);

  // The engine up, the renderer opened, layers and room server checked; prints the start-up
  // lines. 0, or the exit status with the reason printed.
  int Start();
  // Loads "StartScene" and lists the persistent objects; false if it did not load.
  bool LoadFirstScene();

  platform::Engine& Engine() { return *engine_; }
  // A real window is open (frames are paced to real time).
  bool Windowed() const { return windowed_; }
  // Output and UI size in pixels.
  void Resize(int width, int height);

  // The scenes of the build list, in order.
  static std::vector<std::string> SceneNames();

 private:
  const AppOptions& options_;
  Output output_;
  std::unique_ptr<platform::Engine> engine_;
  bool windowed_ = false;
};
