/*
 * Opens the window, builds the shader programs and then runs as engine callbacks that pump events,
 * draw and finish the frame. Drawing goes first to a scene target, possibly multisampled, which is
 * copied into a plain output target; screen-space 2D lists are laid over that, and captures and
 * the window both take their picture from it. Submitted lists and capture requests queue up until
 * the end of the frame, which empties both queues. Nothing is drawn until Open has succeeded.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/internal/RendererImpl.h"
#include "platform/render/internal/ShaderSources.h"

namespace platform {

using namespace render_internal;

namespace {

// Looks for a substring, since the driver's renderer string holds more than the bare name. A null
// string counts as empty and gives false.
bool IsSoftwareRasterizer(const char* name) {
  const std::string_view renderer = name != nullptr ? name : "";
  for (const char* software : {"llvmpipe", "softpipe", "swrast"})
    if (renderer.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

Renderer::Renderer() = default;

// The engine callbacks capture this, so they are removed first, unless the engine is already gone.
// The GL state then goes before the window, while its context still exists.
Renderer::~Renderer() {
  if (Engine::Exists())
    for (int id : systems_) Engine::Current().RemoveSystem(id);
  impl_.reset();
  window_.reset();
}

bool Renderer::Open(const WindowOptions& options) {
  // A second call keeps the open window and ignores the new options.
  if (window_) return true;
  WindowOptions named = options;
  if (named.title.empty()) named.title = Engine::Current().Config().app.name;
  Result<std::unique_ptr<Window>> window = Window::Create(named);
  if (!window) {
    Log::Error("renderer: {}", window.Error());
    return false;
  }
  window_ = std::move(*window);
  impl_ = std::make_unique<Impl>();
  Impl& r = *impl_;
  r.gles = window_->IsGles();
  r.softwareRasterizer = IsSoftwareRasterizer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  struct Source {
    Program program;
    const char* vertex;
    const char* fragment;
    const char* defines;
    bool common;  // uses the shared sky, fog and depth functions
  };
  // One mesh shader source serves several programs, with the defines switching skinning and
  // shadows on, so an edit to a source reaches every variant built from it.
  const Source sources[] = {
      {kStandard, shaders::kMeshVertex, shaders::kStandardFragment, "", true},
      {kStandardSkinned, shaders::kMeshVertex, shaders::kStandardFragment, "#define SKINNED", true},
      {kStandardShadowed, shaders::kMeshVertex, shaders::kStandardFragment, "#define SHADOWS", true},
      {kStandardSkinnedShadowed, shaders::kMeshVertex, shaders::kStandardFragment,
       "#define SKINNED\n#define SHADOWS", true},
      {kUnlit, shaders::kMeshVertex, shaders::kUnlitFragment, "", false},
      {kUnlitSkinned, shaders::kMeshVertex, shaders::kUnlitFragment, "#define SKINNED", false},
      {kWater, shaders::kMeshVertex, shaders::kWaterFragment, "#define WATER", true},
      {kShadow, shaders::kMeshVertex, shaders::kShadowFragment, "", false},
      {kShadowSkinned, shaders::kMeshVertex, shaders::kShadowFragment, "#define SKINNED", false},
      {kSky, shaders::kSkyVertex, shaders::kSkyFragment, "", true},
      {kParticle, shaders::kParticleVertex, shaders::kParticleFragment, "", true},
      {k2D, shaders::k2DVertex, shaders::k2DFragment, "", false},
  };
  for (const Source& s : sources) {
    const std::string fragment = std::string(s.common ? shaders::kCommon : "") + s.fragment;
    const Result<void> built = r.programs[s.program].Build(s.vertex, fragment, s.defines, r.gles);
    if (!built) {
      Log::Error("renderer: shader {} does not compile: {}", static_cast<int>(s.program), built.Error());
      // Dropping both puts the renderer back to not open, so IsOpen is false and Open can be tried
      // again.
      impl_.reset();
      window_.reset();
      return false;
    }
  }
  glGetIntegerv(GL_MAX_SAMPLES, &r.maxSamples);
  glGenBuffers(1, &r.instanceBuffer);
  glGenVertexArrays(1, &r.dynamicVao);
  glGenBuffers(1, &r.dynamicVbo);
  glGenBuffers(1, &r.dynamicIbo);
  glGenVertexArrays(1, &r.emptyVao);
  r.defaultParticle->SetTexture(Material::MainTexId(), MakeSoftSprite());
  r.defaultLine->color({0.35f, 0.3f, 0.22f, 1.0f});
  r.defaultLine->SetFloat(Material::GlossinessId(), 0.2f);
  window_->EventListener(Input::HandleSdlEvent);           // keys, mouse, touches and pads reach the game
  Input::ScreenSize(window_->Width(), window_->Height());  // later resizes arrive as events
  Engine& engine = Engine::Current();
  systems_.push_back(engine.AddSystem(
      LoopPhase::Input, [this] { PumpWindow(); }, Input::kPhaseOrder - 10));
  systems_.push_back(engine.AddSystem(
      LoopPhase::Render, [this] { RenderFrame(); }, 100));
  systems_.push_back(engine.AddSystem(
      LoopPhase::EndOfFrame, [this] { EndOfFrame(); }, 100));
  return true;
}

bool Renderer::SoftwareRasterizer() const { return impl_ && impl_->softwareRasterizer; }

// Has no effect on a real window or before Open.
void Renderer::Resize(int width, int height) {
  if (window_ && window_->Offscreen()) window_->OffscreenSize(width, height);
}

void Renderer::Submit(const DrawList2D& list) { lists_.push_back(&list); }

void Renderer::RequestCapture(std::string path) { captures_.push_back(std::move(path)); }

FrameImage Renderer::ReadFrame() {
  FrameImage image;
  if (!impl_ || impl_->output.Framebuffer() == 0) return image;
  image.width = impl_->output.Width();
  image.height = impl_->output.Height();
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->output.Framebuffer());
  // Rows are packed without padding to match the buffer. With GL's default alignment of 4, a 5
  // pixel row of 15 bytes would take 16 and the read would run past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
  return image;
}

void Renderer::PumpWindow() {
  if (window_ && !window_->Offscreen() && !window_->PumpEvents()) Application::Quit();
}

void Renderer::EndOfFrame() {
  // One read serves all the requested paths, and it happens before the picture is presented. A
  // path that fails to write is dropped with the rest, not retried.
  if (!captures_.empty()) {
    const FrameImage frame = ReadFrame();
    for (const std::string& path : captures_)
      if (ScreenCapture::WritePNG(frame, path)) Log::Info("screen capture written to {}", path);
    captures_.clear();
  }
  // Cleared even when drawing is off, because the lists are borrowed pointers that callers need
  // keep alive only for this frame.
  lists_.clear();
  // impl_ needs no check of its own here: Open creates it with the window and drops both together
  // on failure.
  if (window_ && !window_->Offscreen()) {
    impl_->output.BlitToScreen(window_->Width(), window_->Height());
    window_->Present();
  }
}

void Renderer::ApplyQuality() {
  const QualityLevel& q = QualitySettings::Current();
  Impl& r = *impl_;
  // Counts of 0 and 1 both mean no multisampling; a request for 8 on a driver that offers 4
  // becomes 4.
  applied_.msaaSamples = q.antiAliasing <= 1 ? 0 : std::min(q.antiAliasing, r.maxSamples);
  applied_.anisotropy = q.anisotropicFiltering == AnisotropicFiltering::Disable       ? 1.0f
                        : q.anisotropicFiltering == AnisotropicFiltering::ForceEnable ? 16.0f
                                                                                      : -1.0f;
  // The software rasterizer filters anisotropically into a multisampled target on a path that
  // costs seconds a frame on a map (each alone costs little): there, textures keep trilinear
  // filtering while multisampling is on.
  if (applied_.msaaSamples > 0 && r.softwareRasterizer) applied_.anisotropy = 1.0f;
  const bool shadows = q.shadowDistance > 0.0f;
  applied_.shadowMapSize = shadows ? QualitySettings::ShadowMapSize(q.shadowResolution) : 0;
  // Rounds down to a supported number of slices: 3 gives 2, and 0 still gives one map as long as
  // the shadow distance is above zero.
  applied_.shadowCascades = shadows ? (q.shadowCascades >= 4 ? 4 : (q.shadowCascades >= 2 ? 2 : 1)) : 0;
  applied_.shadowDistance = q.shadowDistance;
  applied_.pixelLightCount = std::clamp(q.pixelLightCount, 0, 8);
  applied_.reflectionProbes = q.realtimeReflectionProbes;
  // The window is asked only when the setting changes. requestedSwap_ starts at -1, which the
  // clamped setting can never be, so the first drawn frame always applies it.
  if (requestedSwap_ != q.vSyncCount) {
    requestedSwap_ = q.vSyncCount;
    applied_.swapInterval = window_->SwapInterval(q.vSyncCount);
  }
}

void Renderer::RenderFrame() {
  // With drawing off, the statistics and the output picture stay those of the last drawn frame.
  if (!impl_ || !drawing_) return;
  Impl& r = *impl_;
  const auto started = std::chrono::steady_clock::now();
  stats_ = {};
  ApplyQuality();
  r.cache.NextFrame();
  // At least one pixel each way, so that a window of zero size cannot give empty targets or a
  // division by zero in the 2D projection.
  const int width = std::max(window_->Width(), 1), height = std::max(window_->Height(), 1);
  r.screen = {static_cast<float>(width), static_cast<float>(height)};
  r.scene.Ensure(width, height, applied_.msaaSamples);
  r.output.Ensure(width, height, 0);
  // Forgets the bindings remembered from the last frame, so the first draw binds its own program
  // and mesh whatever GL was left with.
  r.boundProgram = -1;
  r.boundVao = 0;
  Pass pass{r, stats_, applied_, environment};

  r.scene.Bind();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  // glClear obeys the depth mask; if an earlier pass had left it off, the old depth values would
  // survive the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Sorts a copy, leaving the shared list in registration order. The stable sort keeps cameras of
  // equal depth in that order, so their overlap does not flicker.
  std::vector<Camera*> cameras = Service<RenderWorld>().cameras;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) {
    RenderCamera(pass, *camera, lists_);
    ++stats_.cameras;
  }
  // Resolves multisampling before the 2D lists are drawn; glReadPixels cannot read a multisampled
  // framebuffer, so ReadFrame relies on this copy.
  r.scene.BlitTo(r.output, GL_COLOR_BUFFER_BIT);

  r.output.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.75, where the
  // colour factors would leave 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Bottom and top are swapped, which puts the origin at the top left with y growing downwards, in
  // pixels.
  const glm::mat4 pixels = glm::ortho(0.0f, r.screen.x, r.screen.y, 0.0f, -1.0f, 1.0f);
  // Lists with a world transform are skipped here, since RenderCamera was given the same queue.
  // The others keep their submission order, later ones on top.
  for (const DrawList2D* list : lists_)
    if (!list->WorldTransform()) Draw2DList(pass, *list, pixels, height, true);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  stats_.submitMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace platform
