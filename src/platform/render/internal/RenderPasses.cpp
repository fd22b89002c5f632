/*
 * Draws one camera's view of the world, plus 2D lists, with OpenGL. RenderCamera sets the order:
 * matrices, lights, collecting draw items, the shadow map, then opaque items, sky, transparent
 * items, particles and world-space lists. The steps pass their data through Renderer::Impl, which
 * also records the bound program, material and vertex array. Code that binds one of these directly
 * has to update or clear the record, or a later bind may be skipped wrongly. A new frameStamp per
 * camera makes each program receive its camera uniforms again.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/internal/RendererImpl.h"

namespace platform::render_internal {
namespace {

// A point x is on the inner side when dot(n, x) + d is not negative. With n of unit length that
// value is the distance to the plane.
struct Plane {
  glm::vec3 n{0.0f};
  float d = 0.0f;
};

// Takes the planes from the clip rule -w <= x, y, z <= w by adding each of the first three matrix
// rows to the fourth, or subtracting it. The matrix is indexed column first, so m[c][3] walks
// along the fourth row. For i = 0 the two results are w + x >= 0 (left) and w - x >= 0 (right).
// Dividing by the normal's length turns plane values into real distances, which the sphere test
// needs.
std::array<Plane, 6> FrustumPlanes(const glm::mat4& m) {
  std::array<Plane, 6> planes;
  for (int i = 0; i < 3; ++i)
    for (int s = 0; s < 2; ++s) {
      glm::vec4 p(0.0f);
      for (int c = 0; c < 4; ++c) p[c] = m[c][3] + (s == 0 ? m[c][i] : -m[c][i]);
      const float len = glm::length(glm::vec3(p));
      planes[i * 2 + s] = {glm::vec3(p) / len, p.w / len};
    }
  return planes;
}

// Rejects a sphere only when it lies wholly behind one plane. Near a frustum corner an unseen
// sphere can still pass, which costs a draw but never drops something visible.
bool SphereVisible(const std::array<Plane, 6>& planes, glm::vec3 centre, float radius) {
  for (const Plane& p : planes)
    if (glm::dot(p.n, centre) + p.d < -radius) return false;
  return true;
}

// Alpha is coverage, not colour, so it stays unconverted.
glm::vec4 LinearColor(glm::vec4 srgb) { return glm::vec4(SrgbToLinear(glm::vec3(srgb)), srgb.a); }

}  // namespace

std::shared_ptr<Texture> MakeSoftSprite() {
  Image image(64, 64, PixelFormat::RGBA8);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Maps pixel centres to -1..1: x = 0 gives about -0.984 and x = 63 about 0.984, so the dot
      // is symmetric.
      const float dx = (x + 0.5f) / 32.0f - 1.0f, dy = (y + 0.5f) / 32.0f - 1.0f;
      // Corners lie further than 1 from the centre and clamp to 0. Squaring below softens the
      // falloff: halfway out, a = 0.5 and the stored alpha is 63.
      const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      uint8_t* p = image.Row(y) + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * a * 255.0f);
    }
  auto texture = std::make_shared<Texture>(std::move(image), true);
  // With Repeat, filtering at the border would mix in pixels from the opposite edge.
  texture->Wrap(TextureWrap::Clamp);
  return texture;
}

namespace {

// Uniform values belong to a program, so switching clears the recorded material and forces
// BindMaterial to set its values on the new one.
ShaderProgram& Use(Pass& p, int program) {
  ShaderProgram& prog = p.r.programs[program];
  if (p.r.boundProgram != program) {
    glUseProgram(prog.Handle());
    p.r.boundProgram = program;
    p.r.boundMaterial = 0;
    ++p.stats.stateChanges;
  }
  return prog;
}

void BindTexture(int unit, GLuint handle) {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, handle);
}

// Uniforms that stay the same for one camera, set once per program and camera.
void FrameUniforms(Pass& p, ShaderProgram& prog, int program) {
  Renderer::Impl& r = p.r;
  // RenderCamera raises frameStamp for each camera, so an equal stamp means this program already
  // has this camera's values.
  if (r.programStamp[program] == r.frameStamp) return;
  r.programStamp[program] = r.frameStamp;
  prog.Set("uViewProj", r.viewProj);
  prog.Set("uCameraPos", r.cameraPos);
  prog.Set("uCameraForward", r.cameraForward);
  prog.Set("uTime", static_cast<float>(Time::Now()));
  prog.Set("uNearFar", r.nearFar);
  prog.Set("uScreenSize", r.screen);
  // The direction points towards the sun, hence the minus. Without a sun a fixed direction keeps
  // the vector valid, and the colour below is black.
  const glm::vec3 sunDir =
      r.sun ? -r.sun->transform().Forward() : glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f));
  prog.Set("uSunDir", sunDir);
  prog.Set("uSunColor", r.sun ? r.sun->LinearColor() : glm::vec3(0.0f));
  prog.Set("uSkyTop", SrgbToLinear(p.env.skyTop));
  prog.Set("uSkyHorizon", SrgbToLinear(p.env.skyHorizon));
  prog.Set("uSkyGround", SrgbToLinear(p.env.skyGround));
  prog.Set("uFogDensity", p.env.fogDensity);
  prog.Set("uExposure", p.env.exposure);
  // A sampler uniform holds a texture unit number, so these must match the units BindTexture is
  // called with.
  prog.Set("uMainTex", kUnitMain);
  prog.Set("uNormalMap", kUnitNormal);
  prog.Set("uMetalGlossMap", kUnitMetalGloss);
  prog.Set("uOcclusionMap", kUnitOcclusion);
  prog.Set("uEmissionMap", kUnitEmission);
  prog.Set("uShadowMap", kUnitShadow);
  prog.Set("uSceneDepth", kUnitSceneDepth);
  // Lights, projectors and cascades are sent only to the four standard programs.
  if (program != kStandard && program != kStandardSkinned && program != kStandardShadowed &&
      program != kStandardSkinnedShadowed)
    return;
  const int lights = static_cast<int>(r.pixelLights.size());
  // There is room for 8 lights, so the quality's pixelLightCount, which trims the list in
  // ChooseLights, must not exceed 8. The projector arrays hold 4, the limit ChooseLights applies.
  glm::vec4 pos[8], color[8], dir[8];
  float inner[8] = {};
  for (int i = 0; i < lights; ++i) {
    const Light& l = *r.pixelLights[i];
    pos[i] = glm::vec4(l.transform().Position(), l.range);
    color[i] = glm::vec4(l.LinearColor() * 4.0f, l.type == LightType::Spot ? 1.0f : 0.0f);
    // The cone is stored as cosines of half angles. A spotAngle of 60 gives cos 30 (about 0.866)
    // for the outer edge and cos 22.5 (about 0.924) for the inner one.
    const float half = glm::radians(l.spotAngle * 0.5f);
    dir[i] = glm::vec4(l.transform().Forward(), std::cos(half));
    inner[i] = std::cos(half * 0.75f);
  }
  prog.Set("uLightCount", lights);
  if (lights > 0) {
    glUniform4fv(prog.Location("uLightPos"), lights, &pos[0].x);
    glUniform4fv(prog.Location("uLightColor"), lights, &color[0].x);
    glUniform4fv(prog.Location("uLightDir"), lights, &dir[0].x);
    glUniform1fv(prog.Location("uLightInner"), lights, inner);
  }
  const int projectors = static_cast<int>(r.projectors.size());
  glm::mat4 pm[4];
  glm::vec4 pc[4], pp[4];
  for (int i = 0; i < projectors; ++i) {
    const Projector& pr = *r.projectors[i];
    pm[i] = pr.ProjectionViewMatrix();
    pc[i] = glm::vec4(SrgbToLinear(glm::vec3(pr.material->color())) * pr.intensity, 1.0f);
    pp[i] = glm::vec4(pr.transform().Position(), pr.farClipPlane);
  }
  prog.Set("uProjectorCount", projectors);
  if (projectors > 0) {
    glUniformMatrix4fv(prog.Location("uProjectorMatrix"), projectors, GL_FALSE, &pm[0][0][0]);
    glUniform4fv(prog.Location("uProjectorColor"), projectors, &pc[0].x);
    glUniform4fv(prog.Location("uProjectorPos"), projectors, &pp[0].x);
  }
  // With shadows off the count is 0, so cascades left over from an earlier camera are not sent.
  const int cascades = r.shadowsOn ? r.cascades.count : 0;
  prog.Set("uCascadeCount", cascades);
  if (cascades > 0) {
    glUniformMatrix4fv(prog.Location("uShadowMatrix"), cascades, GL_FALSE, &r.cascades.lookup[0][0][0]);
    prog.Set("uCascadeFar", glm::vec4(r.cascades.farDistance[0], r.cascades.farDistance[1],
                                      r.cascades.farDistance[2], r.cascades.farDistance[3]));
    prog.Set("uShadowTexel", 1.0f / static_cast<float>(std::max(r.shadowWidth, 1)));
  }
}

// Water has a single program whatever the other arguments. The sort in Collect leaves out
// shadowed, which does not hurt the grouping: shadows swap both standard programs for their
// shadowed forms throughout a pass.
int ProgramFor(const Material& m, bool skinned, bool shadowed = false) {
  switch (m.Shader()) {
    case ShaderKind::Unlit:
      return skinned ? kUnlitSkinned : kUnlit;
    case ShaderKind::Water:
      return kWater;
    default:
      if (shadowed) return skinned ? kStandardSkinnedShadowed : kStandardShadowed;
      return skinned ? kStandardSkinned : kStandard;
  }
}

void BindMaterial(Pass& p, ShaderProgram& prog, const Material& m) {
  // The skip is sound because Use clears this record on a program change and DrawParticles clears
  // it after rebinding the main texture unit.
  if (p.r.boundMaterial == m.Id()) return;
  p.r.boundMaterial = m.Id();
  ++p.stats.stateChanges;
  GpuCache& cache = p.r.cache;
  // Binds the material's texture, or the fallback so that no texture from an earlier material
  // stays on the unit. The result tells whether the material had its own, which sets
  // uHasNormalMap.
  auto texture = [&](int unit, int id, GLuint fallback) {
    const std::shared_ptr<Texture>& t = m.GetTexture(id);
    BindTexture(unit, t ? cache.Get(*t, p.quality.anisotropy) : fallback);
    return t != nullptr;
  };
  const bool unlit = m.Shader() == ShaderKind::Unlit;
  // Unlit colours pass through as they are; the others are converted from sRGB to linear first.
  prog.Set("uColor", unlit ? m.color() : LinearColor(m.color()));
  texture(kUnitMain, Material::MainTexId(), cache.White());
  if (unlit) return;
  prog.Set("uGlossiness", m.GetFloat(Material::GlossinessId()));
  prog.Set("uMetallic", m.GetFloat(Material::MetallicId()));
  prog.Set("uEmission", SrgbToLinear(glm::vec3(m.GetColor(Material::EmissionColorId()))));
  prog.Set("uHasNormalMap", texture(kUnitNormal, Material::BumpMapId(), cache.FlatNormal()) ? 1 : 0);
  texture(kUnitMetalGloss, Material::MetallicGlossMapId(), cache.White());
  texture(kUnitOcclusion, Material::OcclusionMapId(), cache.White());
  texture(kUnitEmission, Material::EmissionMapId(), cache.White());
  if (m.Shader() == ShaderKind::Water) {
    // The ids are looked up once and kept; a material without the property gets the default given
    // here.
    static const int wave = Material::PropertyToID("_WaveHeight");
    static const int foam = Material::PropertyToID("_FoamWidth");
    prog.Set("uWaveHeight", m.HasProperty(wave) ? m.GetFloat(wave) : 0.04f);
    prog.Set("uFoamWidth", m.HasProperty(foam) ? m.GetFloat(foam) : 0.5f);
  }
}

// Draws count instances of one sub-mesh whose matrices start at instance `first`.
void DrawInstances(Pass& p, const Mesh& mesh, uint32_t subMesh, size_t first, int count) {
  // This lookup may upload the mesh and leave vertex array 0 bound, so the bind below is made
  // every time. The comparison with boundVao only decides whether a state change is counted.
  const GpuMesh& gpu = p.r.cache.Get(mesh, p.r.instanceBuffer);
  glBindVertexArray(gpu.vao);
  if (p.r.boundVao != gpu.vao) {
    p.r.boundVao = gpu.vao;
    ++p.stats.stateChanges;
  }
  glBindBuffer(GL_ARRAY_BUFFER, p.r.instanceBuffer);
  // OpenGL 3.3 and ES 3.0 have no draw call with a starting instance, so the matrix columns are
  // pointed at the first one instead: first = 3 starts at byte 192.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(8 + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<const void*>(first * sizeof(glm::mat4) + sizeof(glm::vec4) * c));
  const SubMesh& sub = mesh.subMeshes[subMesh];
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(sizeof(uint32_t) * sub.firstIndex), count);
  ++p.stats.drawCalls;
  p.stats.triangles += static_cast<int64_t>(sub.indexCount / 3) * count;
  if (count > 1) ++p.stats.batches;
}

void UploadInstances(Renderer::Impl& r) {
  // Replacing the whole store lets the driver supply fresh memory while earlier draws may still be
  // reading the old contents.
  glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.instances.size() * sizeof(glm::mat4)),
               r.instances.data(), GL_STREAM_DRAW);
}

// A skinned item needs its own joint matrices, so it is never merged. The flip must match because
// the front-face winding is set once per draw.
bool SameBatch(const DrawItem& a, const DrawItem& b, bool ignoreMaterial) {
  return !a.skinned && !b.skinned && a.mesh == b.mesh && a.subMesh == b.subMesh && a.flip == b.flip &&
         (ignoreMaterial || a.material == b.material);
}

// Draws items in order, merging runs of the same mesh (and material) into instanced draws.
void DrawItems(Pass& p, std::vector<DrawItem>& items, bool shadowPass, bool merge) {
  Renderer::Impl& r = p.r;
  // One matrix per item in the same order, so an item's index is also its instance index in the
  // buffer.
  r.instances.clear();
  for (const DrawItem& item : items) r.instances.push_back(item.model);
  UploadInstances(r);
  for (size_t i = 0; i < items.size();) {
    // Only neighbours merge, so the caller's sort decides how well this works. Items A, A, B
    // become one draw of two instances from index 0 and one draw from index 2.
    size_t end = i + 1;
    while (merge && end < items.size() && SameBatch(items[i], items[end], shadowPass)) ++end;
    const DrawItem& item = items[i];
    const bool skinned = item.skinned != nullptr;
    const int program =
        shadowPass ? (skinned ? kShadowSkinned : kShadow) : ProgramFor(*item.material, skinned, r.shadowsOn);
    ShaderProgram& prog = Use(p, program);
    if (shadowPass) {
      // Set on each draw because every cascade has its own matrix while frameStamp stays the same;
      // the stamp check in FrameUniforms would skip the later cascades.
      prog.Set("uViewProj", r.viewProj);
    } else {
      FrameUniforms(p, prog, program);
      BindMaterial(p, prog, *item.material);
      if (item.material->DoubleSided())
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
    }
    if (skinned) {
      const std::vector<glm::mat4>& joints = item.skinned->JointMatrices();
      // At most 64 joint matrices are sent, however many the renderer has.
      const int n = std::min<int>(static_cast<int>(joints.size()), 64);
      glUniformMatrix4fv(prog.Location("uJointMatrices"), n, GL_FALSE, &joints[0][0][0]);
    }
    // A mirrored model reverses its triangles' winding, so clockwise becomes the front; otherwise
    // culling would remove the wrong side.
    glFrontFace(item.flip ? GL_CW : GL_CCW);
    DrawInstances(p, *item.mesh, item.subMesh, i, static_cast<int>(end - i));
    i = end;
  }
  glFrontFace(GL_CCW);
}

void EnsureShadowMap(Renderer::Impl& r, int width, int height) {
  // The map is rebuilt only when its size changes. The framebuffer object is kept and gets the new
  // texture attached.
  if (r.shadowFbo && r.shadowWidth == width && r.shadowHeight == height) return;
  if (!r.shadowFbo) glGenFramebuffers(1, &r.shadowFbo);
  if (r.shadowTex) glDeleteTextures(1, &r.shadowTex);
  glGenTextures(1, &r.shadowTex);
  glActiveTexture(GL_TEXTURE0 + 15);  // a unit no draw samples from
  glBindTexture(GL_TEXTURE_2D, r.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Compare mode makes a lookup return the result of testing a reference depth against the stored
  // one, instead of the depth itself. Linear filtering can then blend neighbouring results into
  // softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r.shadowTex, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, and OpenGL 3.3 counts a framebuffer as incomplete when its draw
  // or read buffer names a missing one.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  r.shadowWidth = width;
  r.shadowHeight = height;
}

void ShadowPass(Pass& p, const Camera& camera, float aspect) {
  Renderer::Impl& r = p.r;
  // Needs the sun from ChooseLights and the casters from Collect, so both must have run for this
  // camera.
  r.shadowsOn = r.sun != nullptr && r.sun->shadows && p.quality.shadowMapSize > 0 && !r.casters.empty();
  if (!r.shadowsOn) return;
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  const int count = p.quality.shadowCascades;
  // The cascades share one texture as tiles: one cascade takes 1x1, two take 2x1, three or four
  // take 2x2.
  const int columns = count > 1 ? 2 : 1, rows = count > 2 ? 2 : 1;
  // Keeps the whole map within the driver's limit: with a maximum of 4096 and two columns, a
  // requested 4096 becomes 2048 per tile.
  const int tile = std::min(p.quality.shadowMapSize, maxSize / columns);
  EnsureShadowMap(r, tile * columns, tile * rows);
  CameraView view;
  view.position = r.cameraPos;
  view.forward = r.cameraForward;
  view.up = camera.transform().Up();
  view.fieldOfView = camera.fieldOfView;
  view.aspect = aspect;
  view.nearPlane = camera.nearClipPlane;
  r.cascades = FitShadowCascades(view, -r.sun->transform().Forward(), p.quality.shadowDistance, count, tile);
  glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
  glViewport(0, 0, r.shadowWidth, r.shadowHeight);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // both faces cast: thin parts and open meshes still shadow
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
  // themselves through rounding.
  glPolygonOffset(1.5f, 2.0f);
  // DrawItems takes its matrix from r.viewProj, so the field is lent to each cascade and put back
  // at the end. Without that the opaque pass would draw from the sun's view.
  const glm::mat4 cameraViewProj = r.viewProj;
  std::vector<DrawItem> inside;
  for (int c = 0; c < r.cascades.count; ++c) {
    // With two columns, cascade 3 lands in column 1, row 1.
    glViewport((c % columns) * tile, (c / columns) * tile, tile, tile);
    r.viewProj = r.cascades.viewProj[c];
    const auto planes = FrustumPlanes(r.viewProj);
    inside.clear();
    for (const DrawItem& item : r.casters) {
      const Bounds& b = item.mesh->GetBounds();
      const glm::vec3 centre = glm::vec3(item.model * glm::vec4(b.Center(), 1.0f));
      // The largest axis scale keeps the sphere big enough under uneven scaling: a scale of 1, 3,
      // 1 multiplies the radius by 3.
      const float radius = glm::length(b.Extents()) * std::max({glm::length(glm::vec3(item.model[0])),
                                                                glm::length(glm::vec3(item.model[1])),
                                                                glm::length(glm::vec3(item.model[2]))});
      // Skinned casters skip the test, because their joints can carry vertices outside the mesh's
      // bounds.
      if (item.skinned || SphereVisible(planes, centre, radius)) inside.push_back(item);
    }
    DrawItems(p, inside, true, true);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  r.viewProj = cameraViewProj;
}

// The renderers this camera sees, sorted for drawing, and every shadow caster.
void Collect(Pass& p, const Camera& camera) {
  Renderer::Impl& r = p.r;
  RenderWorld& world = Service<RenderWorld>();
  r.opaque.clear();
  r.transparent.clear();
  r.casters.clear();
  // Levels of detail are chosen before the loop below asks each renderer whether it is hidden.
  for (LodGroup* lod : world.lodGroups) lod->Choose(glm::distance(lod->transform().Position(), r.cameraPos));
  const auto planes = FrustumPlanes(r.viewProj);
  const float shadowReach = p.quality.shadowDistance;
  for (MeshRenderer* renderer : world.renderers) {
    // Each layer is one bit of the mask: a mask of 8 shows layer 3 alone.
    if (renderer->LodHidden() || ((camera.cullingMask >> renderer->gameObject().Layer()) & 1u) == 0) continue;
    const Mesh* mesh = renderer->RenderMesh();
    if (mesh == nullptr || mesh->indices.empty() || mesh->subMeshes.empty()) continue;
    const auto& materials = renderer->SharedMaterials();
    // The cast relies on IsSkinned being true for SkinnedMeshRenderer objects alone; another class
    // returning true would break it.
    auto* skinned = renderer->IsSkinned() ? static_cast<SkinnedMeshRenderer*>(renderer) : nullptr;
    const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
    const Bounds& b = mesh->GetBounds();
    const glm::vec3 centre = glm::vec3(model * glm::vec4(b.Center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    // Joints move vertices on the GPU, where the mesh's bounds cannot follow, so skinned meshes
    // get 2 extra units of radius.
    const float radius = glm::length(b.Extents()) * scale + (skinned ? 2.0f : 0.0f);
    const bool visible = SphereVisible(planes, centre, radius);
    const float distance = glm::distance(centre, r.cameraPos);
    // Measured to the near side of the sphere: at distance 55 with radius 10 and a reach of 50, 45
    // < 50 makes it a caster. An object outside the view is kept as a caster, since its shadow may
    // fall into view.
    const bool caster = renderer->CastShadows() && distance - radius < shadowReach;
    if (!visible) ++p.stats.culled;
    if (!visible && !caster) continue;
    // A negative determinant means the model is mirrored, as with a scale of -1, 1, 1.
    const bool flip = glm::determinant(glm::mat3(model)) < 0.0f;
    for (uint32_t s = 0; s < mesh->subMeshes.size(); ++s) {
      // When there are fewer materials than sub-meshes the last one is reused: with 2 materials,
      // sub-mesh 3 takes material 1. An empty list or a null slot falls back to the default.
      const Material* m = materials.empty() ? r.defaultMaterial.get()
                                            : materials[std::min<size_t>(s, materials.size() - 1)].get();
      if (m == nullptr) m = r.defaultMaterial.get();
      const DrawItem item{mesh, s, m, skinned, model, flip, distance};
      if (visible) (m->IsTransparent() ? r.transparent : r.opaque).push_back(item);
      if (caster && !m->IsTransparent()) r.casters.push_back(item);
    }
  }
  for (LineRenderer* line : world.lines) {
    if (((camera.cullingMask >> line->gameObject().Layer()) & 1u) == 0) continue;
    // The draw item keeps a pointer to this mesh, so it has to stay alive and unchanged until the
    // camera's passes are done. The identity matrix below means its points are used as world
    // positions.
    const Mesh& mesh = line->BuildMesh(r.cameraPos);
    if (mesh.indices.empty()) continue;
    const Material* m = line->material ? line->material.get() : r.defaultLine.get();
    const DrawItem item{
        &mesh, 0, m, nullptr, glm::mat4(1.0f), false, glm::distance(mesh.GetBounds().Center(), r.cameraPos)};
    (m->IsTransparent() ? r.transparent : r.opaque).push_back(item);
    if (!m->IsTransparent()) r.casters.push_back(item);
  }
  // Puts the costliest switch first: program, then material, then mesh. Equal items end up side by
  // side, which is what DrawItems needs to merge them.
  auto byState = [](const DrawItem& a, const DrawItem& b) {
    const int pa = ProgramFor(*a.material, a.skinned != nullptr),
              pb = ProgramFor(*b.material, b.skinned != nullptr);
    if (pa != pb) return pa < pb;
    if (a.material != b.material) return a.material->Id() < b.material->Id();
    if (a.mesh != b.mesh) return a.mesh->Id() < b.mesh->Id();
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    return a.flip < b.flip;
  };
  std::sort(r.opaque.begin(), r.opaque.end(), byState);
  // The shadow pass ignores materials, so leaving them out of the order lets items with the same
  // mesh but different materials merge.
  std::sort(r.casters.begin(), r.casters.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh) return a.mesh->Id() < b.mesh->Id();
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    return (a.skinned != nullptr) < (b.skinned != nullptr);
  });
  // Blending needs the farthest item first. The sub-meshes of one renderer share a distance, and
  // the stable sort keeps them in their mesh order.
  std::stable_sort(r.transparent.begin(), r.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void ChooseLights(Pass& p) {
  Renderer::Impl& r = p.r;
  RenderWorld& world = Service<RenderWorld>();
  r.sun = nullptr;
  r.pixelLights.clear();
  for (const Light* light : world.lights) {
    if (light->type == LightType::Directional) {
      // The strongest directional light becomes the sun; on a tie the earlier one stays.
      if (r.sun == nullptr || light->intensity > r.sun->intensity) r.sun = light;
    } else {
      r.pixelLights.push_back(light);
    }
  }
  // Favours strong, wide and near lights: intensity 2 and range 10 at distance 4 score 20 / 5 = 4.
  // The 1 in the divisor avoids dividing by zero at the camera itself.
  auto importance = [&](const Light* l) {
    return l->intensity * l->range / (1.0f + glm::distance(l->transform().Position(), r.cameraPos));
  };
  std::sort(r.pixelLights.begin(), r.pixelLights.end(),
            [&](const Light* a, const Light* b) { return importance(a) > importance(b); });
  if (static_cast<int>(r.pixelLights.size()) > p.quality.pixelLightCount)
    r.pixelLights.resize(static_cast<size_t>(p.quality.pixelLightCount));
  r.projectors.clear();
  // Projectors without a material are left out because FrameUniforms reads the colour through that
  // pointer. The first four in world order are kept, as many as its arrays hold.
  for (const Projector* projector : world.projectors)
    if (projector->material && r.projectors.size() < 4) r.projectors.push_back(projector);
}

void DrawSky(Pass& p) {
  Renderer::Impl& r = p.r;
  ShaderProgram& prog = Use(p, kSky);
  FrameUniforms(p, prog, kSky);
  prog.Set("uInverseViewProj", glm::inverse(r.viewProj));
  // Cleared depth is 1, so a triangle drawn at the far depth passes with LEQUAL where LESS would
  // refuse it. Running after the opaque items, the sky then fills only pixels they left empty.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // A core profile needs a vertex array bound even for a draw that reads no attributes.
  glBindVertexArray(r.emptyVao);
  r.boundVao = r.emptyVao;
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++p.stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void DrawParticles(Pass& p) {
  Renderer::Impl& r = p.r;
  // The first two rows of the view matrix are the camera's right and up axes in world space. Quads
  // built from them face the camera.
  const glm::vec3 right(r.view[0][0], r.view[1][0], r.view[2][0]);
  const glm::vec3 up(r.view[0][1], r.view[1][1], r.view[2][1]);
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<const Particle*> order;
  for (ParticleSystem* system : Service<RenderWorld>().particles) {
    if (system->Particles().empty()) continue;
    order.clear();
    for (const Particle& particle : system->Particles()) order.push_back(&particle);
    // Sorted farthest first for blending, within one system only; the systems themselves are drawn
    // in world order.
    std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
      return glm::distance(a->position, r.cameraPos) > glm::distance(b->position, r.cameraPos);
    });
    vertices.clear();
    indices.clear();
    for (const Particle* particle : order) {
      // A lifetime of zero counts as fully aged, which avoids the division and makes the particle
      // transparent.
      const float life = particle->lifetime > 0.0f ? particle->age / particle->lifetime : 1.0f;
      glm::vec4 color = particle->color;
      // Fades in over the first eighth of the life and out across all of it: at life 0.0625 the
      // factor is 0.5 * 0.9375, about 0.47, and at 0.5 it is 0.5.
      color.a *= std::clamp(life * 8.0f, 0.0f, 1.0f) * (1.0f - life);
      const float half = system->CurrentSize(*particle) * 0.5f;
      const auto base = static_cast<uint32_t>(vertices.size());
      const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const glm::vec2& c : corners)
        vertices.push_back({particle->position + (right * c.x + up * c.y) * half, c * 0.5f + 0.5f, color});
      // Two triangles share the diagonal from base to base + 2.
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    const Material& material = system->material ? *system->material : *r.defaultParticle;
    ShaderProgram& prog = Use(p, kParticle);
    FrameUniforms(p, prog, kParticle);
    prog.Set("uColor", material.color());
    const std::shared_ptr<Texture>& texture = material.GetTexture(Material::MainTexId());
    const Texture& sprite = texture ? *texture : *r.defaultParticle->GetTexture(Material::MainTexId());
    BindTexture(kUnitMain, r.cache.Get(sprite, 1.0f));
    // The main texture unit was changed without BindMaterial, so the record is cleared and the
    // next material binds its textures again.
    r.boundMaterial = 0;
    glBindVertexArray(r.dynamicVao);
    r.boundVao = r.dynamicVao;
    glBindBuffer(GL_ARRAY_BUFFER, r.dynamicVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.dynamicIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
    // Draw2DList uses this same vertex array with another layout, so all slots are switched off
    // before the ones needed here are enabled. Both GL 3.3 and ES 3.0 guarantee at least 16 slots.
    for (GLuint a = 0; a < 16; ++a) glDisableVertexAttribArray(a);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(6);
    // The colour follows 12 bytes of position and 8 of uv, hence offset 20.
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(20));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++p.stats.drawCalls;
    p.stats.triangles += static_cast<int64_t>(indices.size() / 3);
  }
}

}  // namespace

void Draw2DList(Pass& p, const DrawList2D& list, const glm::mat4& projection, int targetHeight, bool clip) {
  Renderer::Impl& r = p.r;
  if (list.Empty()) return;
  ShaderProgram& prog = Use(p, k2D);
  prog.Set("uProjection", projection);
  prog.Set("uTexture", 0);
  glBindVertexArray(r.dynamicVao);
  r.boundVao = r.dynamicVao;
  glBindBuffer(GL_ARRAY_BUFFER, r.dynamicVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(Vertex2D)),
               list.Vertices().data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.dynamicIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(uint32_t)),
               list.Indices().data(), GL_STREAM_DRAW);
  for (GLuint a = 0; a < 16; ++a) glDisableVertexAttribArray(a);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(8));
  glEnableVertexAttribArray(2);
  // Normalised bytes reach the shader as 0..1, so 255 arrives as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<const void*>(16));
  SamplerOptions options;
  options.srgb = false;  // UI pixels go to the screen as they are
  options.mipmaps = false;
  options.wrap = TextureWrap::Clamp;
  for (const DrawCommand2D& command : list.Commands()) {
    if (clip && command.clip) {
      glEnable(GL_SCISSOR_TEST);
      const ClipRect& c = *command.clip;
      // The clip rectangle counts from the top and GL from the bottom: on a target 720 high, y =
      // 100 with height 50 becomes 570. Negative sizes are raised to 0, since GL rejects them.
      glScissor(c.x, targetHeight - c.y - c.height, std::max(c.width, 0), std::max(c.height, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Mode 0 is a command without a texture, 2 a coverage texture and 1 any other. For mode 0
    // white is bound, so the unit holds no leftover texture.
    const int mode = command.texture == nullptr ? 0 : (command.mode == TextureMode::Coverage ? 2 : 1);
    prog.Set("uMode", mode);
    BindTexture(0, command.texture ? r.cache.Get(*command.texture, options) : r.cache.White());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(sizeof(uint32_t) * command.firstIndex));
    ++p.stats.drawCalls;
    p.stats.triangles += command.indexCount / 3;
  }
  // A scissor left on would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
}

void RenderCamera(Pass& p, const Camera& camera, const std::vector<const DrawList2D*>& lists) {
  Renderer::Impl& r = p.r;
  // Has to change before any FrameUniforms call for this camera; otherwise programs would keep the
  // previous camera's values.
  ++r.frameStamp;
  const float aspect = r.screen.x / std::max(r.screen.y, 1.0f);
  r.view = camera.ViewMatrix();
  r.proj = camera.ProjectionMatrix(aspect);
  // These fields are set before the next steps because light ranking, culling and shadow fitting
  // all read them.
  r.viewProj = r.proj * r.view;
  r.cameraPos = camera.transform().Position();
  r.cameraForward = camera.transform().Forward();
  r.nearFar = {camera.nearClipPlane, camera.farClipPlane};
  const auto started = std::chrono::steady_clock::now();
  ChooseLights(p);
  Collect(p, camera);
  p.stats.prepareMilliseconds +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  ShadowPass(p, camera, aspect);

  r.scene.Bind();
  // glClear respects the depth mask, so depth writes must be on or the old depth would stay.
  glDepthMask(GL_TRUE);
  if (camera.clearFlags == CameraClear::SolidColor) {
    const glm::vec4 c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Colour is left alone here: with Skybox the sky fills the empty pixels later, and with other
    // settings the target's earlier picture stays.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Bound only now because ShadowPass may have replaced the texture.
  BindTexture(kUnitShadow, r.shadowTex);
  DrawItems(p, r.opaque, false, true);
  if (camera.clearFlags == CameraClear::Skybox) DrawSky(p);

  bool worldLists = false;
  for (const DrawList2D* list : lists) worldLists = worldLists || list->WorldTransform().has_value();
  // Saves the depth copy when nothing will be blended. At this point depth writes are on and
  // blending is off, the same state as at the end of the function.
  if (r.transparent.empty() && Service<RenderWorld>().particles.empty() && !worldLists) return;
  // A shader must not sample a depth texture that is attached to the framebuffer it draws into, so
  // it reads from a copy.
  r.depthCopy.Ensure(r.scene.Width(), r.scene.Height(), 0);
  r.scene.BlitTo(r.depthCopy, GL_DEPTH_BUFFER_BIT);  // the scene's colour stays where it is
  r.scene.Bind();
  BindTexture(kUnitSceneDepth, r.depthCopy.DepthTexture());
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 drawn over 0.5 gives 0.5
  // + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test still hides what lies behind opaque surfaces, but blended items no longer block
  // each other.
  glDepthMask(GL_FALSE);
  DrawItems(p, r.transparent, false, false);
  glDisable(GL_CULL_FACE);
  DrawParticles(p);
  // World-space lists go through their own transform and then the camera. Clipping is off, so the
  // target height is not used and 0 will do.
  for (const DrawList2D* list : lists)
    if (list->WorldTransform()) Draw2DList(p, *list, r.viewProj * *list->WorldTransform(), 0, false);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace platform::render_internal
