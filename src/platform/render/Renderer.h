#pragma once
// The per-engine rendering service (Engine::Service<Renderer>()). Open() makes the
// window (or the offscreen context) and joins the player loop: window events in the
// Input phase, drawing in Render, captures and the buffer swap in EndOfFrame.
//
// A frame: for every enabled camera (lowest depth first) the sun's cascaded shadow
// maps, opaque meshes sorted by material and instanced where mesh and material
// repeat, the sky, then water, glass and particles back to front; then screen-space
// 2D lists on top.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/QualitySettings.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Window.h"

namespace platform {

class DrawList2D;

// What the last frame cost, for the game's overlay and the benchmarks.
struct RenderStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int stateChanges = 0;  // program, material and mesh switches
  int batches = 0;       // instanced draws that covered more than one object
  int culled = 0;        // renderers outside the view
  int cameras = 0;
  double submitMilliseconds = 0.0;   // wall time of RenderFrame (with a software rasterizer, its work too)
  double prepareMilliseconds = 0.0;  // the renderer's own CPU work: culling, batching, sorting, lights
};

// The quality values as the renderer applies them (after clamping to the driver).
struct AppliedQuality {
  int msaaSamples = 0;
  float anisotropy = 1.0f;  // 1 = off; negative: each texture's own level
  int shadowMapSize = 0;    // pixels per cascade; 0 when shadows are off
  int pixelLightCount = 0;
  float shadowDistance = 0.0f;
  int shadowCascades = 0;  // slices actually drawn (1, 2 or 4; 0 when off)
  int swapInterval = 0;
  bool reflectionProbes = false;
};

// Sky colours (sRGB), fog and exposure of the outdoor scene.
struct Environment {
  glm::vec3 skyTop{0.28f, 0.5f, 0.85f};
  glm::vec3 skyHorizon{0.72f, 0.82f, 0.92f};
  glm::vec3 skyGround{0.35f, 0.33f, 0.3f};
  float fogDensity = 0.002f;
  float exposure = 1.0f;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Opens the window/context; false (and the reason logged) when none can be made.
  bool Open(const WindowOptions& options);
  bool IsOpen() const { return window_ != nullptr; }
  Window* GetWindow() const { return window_.get(); }
  // Offscreen only: a new output size.
  void Resize(int width, int height);

  // Draws a 2D list this frame (screen space, or world space when it has a transform).
  // The list must stay alive until the end of the frame.
  void Submit(const DrawList2D& list);
  // The frame as drawn so far (the final one when called in EndOfFrame).
  FrameImage ReadFrame();
  // Writes the frame as PNG at the end of this frame.
  void RequestCapture(std::string path);

  const RenderStats& LastFrameStats() const { return stats_; }
  const AppliedQuality& Applied() const { return applied_; }
  // Whether the GL draws on the CPU (Mesa's llvmpipe on CI and machines without a GPU).
  bool SoftwareRasterizer() const;
  Environment environment;

  // One frame (the Render phase calls it).
  void RenderFrame();
  // Off: frames are simulated but not drawn (fast-forwarding a scene before a capture).
  void Drawing(bool on) { drawing_ = on; }
  bool Drawing() const { return drawing_; }

  struct Impl;  // GL state, private to Renderer.cpp

 private:
  void EndOfFrame();
  void PumpWindow();
  void ApplyQuality();

  std::unique_ptr<Window> window_;  // first member: the context outlives every GL object below
  std::unique_ptr<Impl> impl_;
  std::vector<const DrawList2D*> lists_;
  std::vector<std::string> captures_;
  std::vector<int> systems_;
  RenderStats stats_;
  AppliedQuality applied_;
  int requestedSwap_ = -1;
  bool drawing_ = true;
};

}  // namespace platform
