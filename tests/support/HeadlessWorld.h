#pragma once
// The one headless world game and engine tests run in: an engine on a manual clock that is
// also the real time the engine sees (real-time waits and timeouts pass as frames run, no
// sleeping), with a physics world, the UI and an offscreen renderer when a test asks for
// them. It steps frames and reads back what a player would see.
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/core/Engine.h"
#include "platform/render/ScreenCapture.h"

namespace platform {
class Renderer;
}

namespace platform::test {

struct WorldOptions {
  bool physics = false;   // a physics world, stepped at fixedDelta
  bool ui = false;        // the UI system, on a screen of screenSize pixels
  bool renderer = false;  // an offscreen renderer of width x height
  float fixedDelta = 0.02f;
  glm::vec2 screenSize{1920.0f, 1080.0f};
  int width = 96;
  int height = 96;
  std::string dataDir;  // the persistent data folder; empty: the engine's default
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Sum() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class HeadlessWorld {
 public:
  explicit HeadlessWorld(WorldOptions options = {});
  ~HeadlessWorld();
  HeadlessWorld(const HeadlessWorld&) = delete;
  HeadlessWorld& operator=(const HeadlessWorld&) = delete;

  Engine& engine() { return *engine_; }
  const std::shared_ptr<ManualClock>& clock() const { return clock_; }
  const WorldOptions& options() const { return options_; }

  // Runs `frames` frames of `delta` seconds; the clock moves by `delta` before each.
  void Step(int frames = 1, float delta = 1.0f / 60.0f);
  // Steps until `done` holds or `maxFrames` frames ran; returns done().
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600, float delta = 1.0f / 60.0f);

  // ---- what a player sees ----
  // The offscreen renderer (options.renderer).
  Renderer& renderer();
  // One frame stepped, drawn and read back.
  const FrameImage& Render(float delta = 1.0f / 60.0f);
  // The last rendered frame's pixel at (x, y), counted from the top-left as a player reads it.
  Rgb Pixel(int x, int y) const;
  Rgb Centre() const { return Pixel(frame_.width / 2, frame_.height / 2); }
  const FrameImage& Frame() const { return frame_; }
  // The texts of every active, enabled Text on screen, in hierarchy order (options.ui).
  std::vector<std::string> VisibleTexts() const;
  // The bytes of a file the game wrote to the data folder ("" when there is none).
  std::string DataFile(const std::string& name) const;

 private:
  WorldOptions options_;
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
  FrameImage frame_;
};

}  // namespace platform::test
