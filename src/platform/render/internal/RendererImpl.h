#pragma once
// The renderer's GL state and the passes of a frame, shared by Renderer.cpp and
// RenderPasses.cpp. Private to the render module.
#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/internal/GpuCache.h"
#include "platform/render/internal/RenderTarget.h"
#include "platform/render/internal/ShaderProgram.h"
#include "platform/render/internal/ShadowCascades.h"

namespace platform {

class Camera;
class DrawList2D;
class Light;
class Mesh;
class Projector;
class SkinnedMeshRenderer;
class Texture;

namespace render_internal {

enum Program {
  kStandard,
  kStandardSkinned,
  kStandardShadowed,  // the standard shaders with the shadow-map lookup
  kStandardSkinnedShadowed,
  kUnlit,
  kUnlitSkinned,
  kWater,
  kShadow,
  kShadowSkinned,
  kSky,
  kParticle,
  k2D,
  kProgramCount
};

enum TextureUnit {
  kUnitMain,
  kUnitNormal,
  kUnitMetalGloss,
  kUnitOcclusion,
  kUnitEmission,
  kUnitShadow,
  kUnitSceneDepth
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  uint32_t subMesh = 0;
  const Material* material = nullptr;
  SkinnedMeshRenderer* skinned = nullptr;
  glm::mat4 model{1.0f};
  bool flip = false;
  float distance = 0.0f;
};

}  // namespace render_internal

struct Renderer::Impl {
  std::array<ShaderProgram, render_internal::kProgramCount> programs;
  GpuCache cache;
  RenderTarget scene;   // multisampled when anti-aliasing is on
  RenderTarget output;  // the frame as captured and shown
  RenderTarget depthCopy;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowWidth = 0, shadowHeight = 0;
  GLuint instanceBuffer = 0;
  GLuint dynamicVao = 0, dynamicVbo = 0, dynamicIbo = 0;  // particles and 2D lists
  GLuint emptyVao = 0;
  std::shared_ptr<Material> defaultMaterial = std::make_shared<Material>("Default");
  std::shared_ptr<Material> defaultParticle =
      std::make_shared<Material>("Default-Particle", ShaderKind::Particle);
  std::shared_ptr<Material> defaultLine = std::make_shared<Material>("Default-Line");
  int maxSamples = 0;
  bool gles = false;
  bool softwareRasterizer = false;  // Mesa's llvmpipe or softpipe: every pixel is shaded on the CPU

  // Per camera pass.
  glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  glm::vec3 cameraPos{0.0f}, cameraForward{0.0f, 0.0f, -1.0f};
  glm::vec2 nearFar{0.1f, 1000.0f};
  glm::vec2 screen{1.0f};
  ShadowCascades cascades;
  bool shadowsOn = false;
  std::vector<render_internal::DrawItem> opaque, transparent, casters;
  std::vector<glm::mat4> instances;
  int boundProgram = -1;
  uint64_t boundMaterial = 0;
  GLuint boundVao = 0;
  int frameStamp = 0;
  std::array<int, render_internal::kProgramCount> programStamp{};
  const Light* sun = nullptr;
  std::vector<const Light*> pixelLights;
  std::vector<const Projector*> projectors;

  Impl() = default;
  ~Impl() {
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &dynamicVbo);
    glDeleteBuffers(1, &dynamicIbo);
    glDeleteVertexArrays(1, &dynamicVao);
    glDeleteVertexArrays(1, &emptyVao);
  }
};

namespace render_internal {

// What the passes of one frame read and write.
struct Pass {
  Renderer::Impl& r;
  RenderStats& stats;
  const AppliedQuality& quality;
  const Environment& env;
};

// One camera's shadows, opaque pass, sky, then water, glass, particles and world-space lists.
void RenderCamera(Pass& p, const Camera& camera, const std::vector<const DrawList2D*>& lists);
// A 2D list with a projection from its pixels to clip space; clip applies its scissor rects.
void Draw2DList(Pass& p, const DrawList2D& list, const glm::mat4& projection, int targetHeight, bool clip);
// The default particle sprite: a soft white disc.
std::shared_ptr<Texture> MakeSoftSprite();

}  // namespace render_internal
}  // namespace platform
