#pragma once
// What a script drives: the app, started and ended by whoever embeds the runner (the game
// binary, or a test's fixture). The runner calls these between frames only.
#include <filesystem>
#include <glm/vec2.hpp>

namespace platform::script {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // A fresh engine on a manual clock, before any scene: the runner applies the setup steps
  // (seed, size, clock) now. False when start-up failed (the host has said why).
  virtual bool StartEngine() = 0;
  // Loads the first scene. False when start-up failed.
  virtual bool LoadFirstScene() = 0;
  // Ends the app as a player quitting does: stores flushed, the engine torn down.
  virtual void Shutdown() = 0;

  // One frame of exactly 1/60 s (a window may pace it to real time).
  virtual void Frame() = 0;
  // The output and UI size in pixels (kept across launches).
  virtual void Resize(glm::ivec2 pixels) = 0;
  // Writes the next frame to a PNG file; false when nothing can draw.
  virtual bool CaptureNextFrame(const std::filesystem::path& png) = 0;
};

}  // namespace platform::script
