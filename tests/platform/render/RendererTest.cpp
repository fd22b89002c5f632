// What a player sees: offscreen frames read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/core/Object.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/storage/Storage.h"

namespace platform::test {
namespace {

using RendererTest = RenderTest;

// Unlit output must match the material colour to the byte. Lit output depends on light and sky, so
// it is bounded loosely: red stays bright and the other channels stay below a third of it.
TEST_F(RendererTest, UnlitRedIsExactlyRedAndLitRedStaysRed) {
  AddCamera({0, 0, 3}, {0, 0, 0});
  AddSun({0.3f, 0.5f, 1.0f});
  MeshRenderer* cube =
      AddObject(Primitives::Cube(), MakeMaterial({1, 0, 0, 1}, ShaderKind::Unlit), {0, 0, 0});
  Render();
  const Rgb unlit = Centre();
  EXPECT_EQ(unlit.r, 255);
  EXPECT_EQ(unlit.g, 0);
  EXPECT_EQ(unlit.b, 0);

  cube->SharedMaterial(MakeMaterial({1, 0, 0, 1}, ShaderKind::Standard, 0.0f));
  Render();
  const Rgb lit = Centre();
  EXPECT_GT(lit.r, 120) << lit;
  EXPECT_LT(lit.g, lit.r / 3) << lit;
  EXPECT_LT(lit.b, lit.r / 3) << lit;
}

TEST_F(RendererTest, GlossinessSharpensTheHighlight) {
  AddCamera({0, 0, 3}, {0, 0, 0}, 40.0f);
  AddSun({0.0f, 0.0f, 1.0f}, 2.0f);  // behind the camera: the highlight sits mid-sphere
  // A black sky removes its light and reflections, leaving the sun as the source of the highlight
  // being compared.
  renderer_->environment.skyTop = renderer_->environment.skyHorizon = renderer_->environment.skyGround =
      glm::vec3(0.0f);
  auto material = MakeMaterial({0.2f, 0.2f, 0.2f, 1}, ShaderKind::Standard, 0.2f);
  AddObject(Primitives::Sphere(), material, {0, 0, 0}, glm::vec3(2.0f));
  // Draws a frame and returns its brightest pixel as r + g + b, from 0 to 765. Taking the maximum
  // avoids having to know exactly where the highlight falls.
  auto peak = [&] {
    Render();
    int best = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) best = std::max(best, At(x, y).Sum());
    return best;
  };
  const int rough = peak();
  material->SetFloat("_Glossiness", 0.95f);
  const int glossy = peak();
  EXPECT_GT(glossy, rough + 150) << "rough " << rough << ", glossy " << glossy;
}

// A quad whose single shape key moves it one metre along +x.
std::shared_ptr<Mesh> QuadWithShapeKey() {
  auto mesh = std::make_shared<Mesh>("Shaped");
  mesh->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  mesh->normals.assign(4, {0, 0, 1});
  mesh->indices = {0, 1, 2, 0, 2, 3};
  // One offset per vertex, all equal, so the key slides the quad without deforming it. The last
  // list of the shape stays empty.
  mesh->blendShapes.push_back({"Shift", std::vector<glm::vec3>(4, {1.0f, 0, 0}), {}});
  mesh->EnsureSubMesh();
  // The vectors above were filled in directly, so the mesh is told of the change once they are
  // complete.
  mesh->MarkChanged();
  return mesh;
}

TEST_F(RendererTest, BlendShapeWeightMovesVertices) {
  Camera* camera = AddCamera({0, 0, 3}, {0, 0, 0});
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* go = GameObject::Create("Tire");
  auto* renderer = go->AddComponent<SkinnedMeshRenderer>();
  renderer->SetMesh(QuadWithShapeKey());
  renderer->SharedMaterial(MakeMaterial({1, 1, 1, 1}, ShaderKind::Unlit));
  // Weights are percentages of the key's offset: at 50 the first vertex sits at -0.5 + 0.5 * 1 =
  // 0.
  const struct {
    float weight;
    float expectedX;  // of the first vertex
  } cases[] = {{0.0f, -0.5f}, {50.0f, 0.0f}, {100.0f, 0.5f}};
  for (const auto& c : cases) {
    renderer->SetBlendShapeWeight(0, c.weight);
    // Read with no frame drawn in between, so RenderMesh() has to reflect a new weight by itself.
    EXPECT_NEAR(renderer->RenderMesh()->positions[0].x, c.expectedX, 1e-5f) << "weight " << c.weight;
  }
  // On screen: a point right of the quad's rest place is covered only once the key is on.
  renderer->SetBlendShapeWeight(0, 0.0f);
  Render();
  // Column 72 of 96. From 3 m with a 60 degree view the half width is 3 * tan(30°) = 1.73 m, so
  // this column looks at x of about 0.88: outside the resting quad (-0.5 to 0.5), inside the
  // shifted one (0.5 to 1.5).
  const int probeX = width_ / 2 + width_ / 4;
  EXPECT_EQ(At(probeX, height_ / 2).Sum(), 0);
  renderer->SetBlendShapeWeight(0, 100.0f);
  Render();
  EXPECT_EQ(At(probeX, height_ / 2).Sum(), 255 * 3);
  renderer->SetBlendShapeWeight(0, 7.0f);
  renderer->SetBlendShapeWeight(5, 100.0f);  // no such key: ignored
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(0), 7.0f);
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(5), 0.0f);
}

TEST_F(RendererTest, SkinnedVerticesFollowTheirBone) {
  Camera* camera = AddCamera({0, 0, 3}, {0, 0, 0});
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* figure = GameObject::Create("Figure");
  GameObject* bone = GameObject::Create("Bone");
  bone->transform().SetParent(&figure->transform(), false);
  auto mesh = QuadWithShapeKey();
  // All four vertices follow joint 0 with full weight, so the quad moves rigidly with the bone.
  mesh->joints.assign(4, glm::u16vec4(0));
  mesh->weights.assign(4, glm::vec4(1, 0, 0, 0));
  // The helper marked the mesh before the joints and weights were added, so it has to be marked
  // again.
  mesh->MarkChanged();
  GameObject* skin = GameObject::Create("Skin");
  skin->transform().SetParent(&figure->transform(), false);
  auto* renderer = skin->AddComponent<SkinnedMeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SharedMaterial(MakeMaterial({1, 1, 1, 1}, ShaderKind::Unlit));
  // Joint 0 is the first name in this list. The identity bind matrix means a bone at rest leaves
  // the vertices where the mesh put them.
  renderer->SetBones({"Bone"}, {glm::mat4(1.0f)});
  ASSERT_TRUE(renderer->IsSkinned());
  const int probeX = width_ / 2 + width_ / 4;
  Render();
  EXPECT_EQ(At(probeX, height_ / 2).Sum(), 0);
  EXPECT_EQ(Centre().Sum(), 255 * 3);
  bone->transform().LocalPosition({1.0f, 0, 0});
  Render();
  EXPECT_EQ(At(probeX, height_ / 2).Sum(), 255 * 3) << "the bone carried the quad right";
  // Column 36 looks at x of about -0.42, which the resting quad covered. Black here shows that the
  // quad left its old place and was not merely stretched or drawn twice.
  EXPECT_EQ(At(width_ / 2 - width_ / 8, height_ / 2).Sum(), 0);
}

TEST_F(RendererTest, ProjectorPaintsItsMaterialColourOnTheLitArea) {
  AddCamera({0, 6, 0.01f}, {0, 0, 0});
  // A dim sun leaves headroom in the colour channels, so the beam's added light can be measured
  // before they saturate.
  AddSun({0.2f, 1.0f, 0.1f}, 0.3f);
  AddObject(Primitives::Plane(), MakeMaterial({0.8f, 0.8f, 0.8f, 1}, ShaderKind::Standard, 0.0f), {0, 0, 0},
            {20, 1, 20});
  auto beam = std::make_shared<Material>("Headlight", ShaderKind::Unlit);
  beam->color({0.0f, 1.0f, 0.0f, 1.0f});
  auto addProjector = [&](glm::vec3 at) {
    GameObject* go = GameObject::Create("Projector");
    go->transform().Position(at);
    // The projector looks straight down, so up has to be a horizontal axis; +y would be parallel
    // to the view.
    go->transform().LookAt(at - glm::vec3(0, 1, 0), {0, 0, -1});
    auto* p = go->AddComponent<Projector>();
    p->material = beam;  // shared by both
    p->fieldOfView = 30.0f;
    p->aspectRatio = 1.0f;
    return p;
  };
  // The comma runs Render first and then reads the pixel. The baseline has to be taken before any
  // projector exists.
  const Rgb before = (Render(), Centre());
  // From 3 m up, a 30 degree beam reaches 3 * tan(15°) = 0.8 m to either side, so the two cover x
  // from about 0.4 to 2.0 on both sides and leave the centre unlit. The probes, 13 columns off
  // centre, look at roughly 0.9 to 1.0 m.
  Projector* left = addProjector({-1.2f, 3, 0});
  addProjector({1.2f, 3, 0});
  Render();
  const Rgb leftSpot = At(width_ / 2 - width_ / 7, height_ / 2);
  const Rgb rightSpot = At(width_ / 2 + width_ / 7, height_ / 2);
  const Rgb between = Centre();
  EXPECT_GT(leftSpot.g, before.g + 60) << leftSpot << " vs " << before;
  EXPECT_GT(leftSpot.g, leftSpot.r + 60) << leftSpot;
  EXPECT_NEAR(between.g, before.g, 6) << "the beam stays in its cone";

  beam->color({1.0f, 0.0f, 0.0f, 1.0f});  // one material recolours every projector using it
  Render();
  EXPECT_GT(At(width_ / 2 + width_ / 7, height_ / 2).r, rightSpot.r + 60);
  left->Enabled(false);
  Render();
  EXPECT_NEAR(At(width_ / 2 - width_ / 7, height_ / 2).r, before.r, 6)
      << "a disabled projector casts nothing";
}

TEST_F(RendererTest, ShadowDarkensTheGroundUnderABox) {
  AddCamera({0, 8, 0.01f}, {0, 0, 0});
  AddSun({1.0f, 1.0f, 0.0f}, 3.0f);  // light travels down and towards -x
  AddObject(Primitives::Plane(), MakeMaterial({0.7f, 0.7f, 0.7f, 1}, ShaderKind::Standard, 0.0f), {0, 0, 0},
            {20, 1, 20});
  MeshRenderer* box = AddObject(Primitives::Cube(), MakeMaterial({0.7f, 0.7f, 0.7f, 1}), {0, 1.5f, 0});
  // The box floats 1.5 m up, so its shadow lands 1.5 m towards -x: screen x for world x = ±1.5.
  const float halfWidth = 8.0f * std::tan(glm::radians(30.0f));
  const int shadowX = static_cast<int>(width_ / 2 * (1.0f - 1.5f / halfWidth));
  const int litX = static_cast<int>(width_ / 2 * (1.0f + 1.5f / halfWidth));
  Render();
  const Rgb shadowed = At(shadowX, height_ / 2);
  const Rgb lit = At(litX, height_ / 2);
  // Shadow must be under three quarters of the lit brightness, kept in integers: a lit sum of 400
  // requires less than 300.
  EXPECT_LT(shadowed.Sum() * 4, lit.Sum() * 3) << shadowed << " vs " << lit;

  box->CastShadows(false);
  Render();
  EXPECT_NEAR(At(shadowX, height_ / 2).Sum(), lit.Sum(), 9);

  // Casting is switched back on first, so that the missing shadow below can be put down to the
  // quality level alone.
  box->CastShadows(true);
  QualitySettings::SetQualityLevel(0);  // Low: shadow distance 0, no shadows
  Render();
  EXPECT_EQ(renderer_->Applied().shadowMapSize, 0);
  // Compared with the lit point of this same frame, since a new quality level may change more than
  // the shadow.
  EXPECT_NEAR(At(shadowX, height_ / 2).Sum(), At(litX, height_ / 2).Sum(), 9);
}

TEST_F(RendererTest, MirroredObjectsShowTheirOuterFaces) {
  AddCamera({0, 0, 3}, {0, 0, 0});
  AddSun({0, 0, 1}, 3.0f);  // from the camera: outer faces bright, inner faces dark
  MeshRenderer* cube =
      AddObject(Primitives::Cube(), MakeMaterial({0.8f, 0.8f, 0.8f, 1}, ShaderKind::Standard, 0), {0, 0, 0});
  Render();
  const int normal = Centre().Sum();
  // Mirroring one axis reverses the triangle winding on screen. Were that not allowed for, culling
  // would drop the near face and show the dark inside of the far one. The cube is symmetric, so a
  // right result matches the first frame.
  cube->transform().LocalScale({-1.0f, 1.0f, 1.0f});  // the mirrored rear-right wheel's case
  Render();
  EXPECT_NEAR(Centre().Sum(), normal, 6) << "a negative scale flips the winding, not the visible side";
}

TEST_F(RendererTest, AntiAliasingSoftensPolygonEdges) {
  AddCamera({0, 0, 3}, {0, 0, 0});
  MeshRenderer* cube =
      AddObject(Primitives::Cube(), MakeMaterial({1, 1, 1, 1}, ShaderKind::Unlit), {0, 0, 0});
  // The tilt makes the outline cut across pixels; edges parallel to the pixel grid might leave
  // none partly covered.
  cube->transform().EulerAngles({0, 0, 27});
  Camera* camera = FindObjectOfType<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  // Counts pixels that are neither background nor cube. White on black leaves 0 and 255 unless an
  // edge was blended, and the margins of 10 absorb small deviations.
  auto partial = [&](int level) {
    QualitySettings::SetQualityLevel(level);
    Render();
    int count = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const int v = At(x, y).r;
        if (v > 10 && v < 245) ++count;
      }
    return count;
  };
  EXPECT_EQ(partial(0), 0) << "without anti-aliasing every pixel is in or out";
  EXPECT_GT(partial(1), 40) << "4x multisampling blends the edge pixels";
}

TEST_F(RendererTest, TransparentObjectsBlendBackToFront) {
  AddCamera({0, 0, 5}, {0, 0, 0});
  // Zero intensity keeps the sun from favouring a colour; the emission set below makes the slabs
  // visible.
  AddSun({0, 0, 1}, 0.0f);
  Camera* camera = FindObjectOfType<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  auto red = MakeMaterial({1, 0, 0, 0.6f}, ShaderKind::Transparent);
  auto blue = MakeMaterial({0, 0, 1, 0.6f}, ShaderKind::Transparent);
  for (auto& m : {red, blue}) m->SetColor("_EmissionColor", glm::vec4(glm::vec3(m->color()), 1));
  // Red is created first but stands nearer the camera. Drawing in creation order would put blue on
  // top and fail here, and drawing in reverse creation order would fail after the swap below.
  // Sorting by distance passes both.
  MeshRenderer* a = AddObject(Primitives::Cube(), red, {0, 0, 1}, {2, 2, 0.01f});
  MeshRenderer* b = AddObject(Primitives::Cube(), blue, {0, 0, -1}, {2, 2, 0.01f});
  Render();
  const Rgb redInFront = Centre();
  EXPECT_GT(redInFront.r, redInFront.b + 30) << redInFront;
  a->transform().Position({0, 0, -1});
  b->transform().Position({0, 0, 1});
  Render();
  const Rgb blueInFront = Centre();
  EXPECT_GT(blueInFront.b, blueInFront.r + 30) << blueInFront;
}

TEST_F(RendererTest, CaptureEncodesThePngThatDecodesToTheFrame) {
  AddCamera({0, 2, 6}, {0, 0, 0});
  AddSun({0.4f, 1.0f, 0.3f});
  AddObject(Primitives::Sphere(), MakeMaterial({0.9f, 0.6f, 0.1f, 1}, ShaderKind::Standard, 0.8f), {0, 1, 0});
  AddObject(Primitives::Plane(), MakeMaterial({0.4f, 0.5f, 0.3f, 1}), {0, 0, 0}, {20, 1, 20});
  Render();
  ASSERT_EQ(Frame().width, width_);
  // Three bytes per pixel with no padding between rows: 96 * 96 * 3 = 27648.
  ASSERT_EQ(Frame().rgb.size(), static_cast<size_t>(width_ * height_ * 3));
  FrameImage decoded;
  ASSERT_TRUE(FrameImage::DecodePNG(Frame().EncodeToPNG(), decoded));
  EXPECT_EQ(decoded.width, Frame().width);
  EXPECT_EQ(decoded.height, Frame().height);
  EXPECT_TRUE(decoded.rgb == Frame().rgb) << "PNG round trip must be byte-exact";

  // Straight to a file at the end of the frame; rows keep their lower-left origin.
  const std::string path = std::string(TIDECROSS_TEST_BINARY_DIR) + "/capture_test.png";
  // Clears a file left by an earlier run, which could otherwise satisfy the read below even if
  // nothing was written.
  std::filesystem::remove(path);
  // The request comes before the frame it captures: the file is read after the next Render, and
  // Frame() then holds that same frame for comparison.
  ScreenCapture::CaptureScreenshot(path);
  Render();
  const auto bytes = Storage::ReadFile(path);
  ASSERT_TRUE(bytes) << bytes.Error();
  FrameImage fromFile;
  ASSERT_TRUE(FrameImage::DecodePNG(std::vector<uint8_t>(bytes->begin(), bytes->end()), fromFile));
  EXPECT_TRUE(fromFile.rgb == Frame().rgb);
  const Rgb sky = At(width_ / 2, 1);
  const Rgb ground = At(width_ / 2, height_ - 2);
  EXPECT_GT(sky.b, ground.b) << "sky on top, ground below";
  // Bytes that are no PNG must be reported by the return value; the contents of fromFile are not
  // used after this.
  EXPECT_FALSE(FrameImage::DecodePNG({1, 2, 3, 4}, fromFile));
}

TEST_F(RendererTest, PixelLightCountDecidesWhichLightsShine) {
  AddCamera({0, 6, 0.01f}, {0, 0, 0});
  // With a black sky and no sun, the lamp is the one light in the scene, so brightness shows
  // directly whether it was counted.
  renderer_->environment.skyTop = renderer_->environment.skyHorizon = renderer_->environment.skyGround =
      glm::vec3(0.0f);
  AddObject(Primitives::Plane(), MakeMaterial({0.8f, 0.8f, 0.8f, 1}, ShaderKind::Standard, 0.0f), {0, 0, 0},
            {20, 1, 20});
  GameObject* go = GameObject::Create("Lamp");
  go->transform().Position({0, 1, 0});
  auto* lamp = go->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->range = 5.0f;
  lamp->intensity = 3.0f;
  QualitySettings::SetQualityLevel(0);  // no pixel lights
  Render();
  const int dark = Centre().Sum();
  QualitySettings::SetQualityLevel(1);  // four
  Render();
  EXPECT_GT(Centre().Sum(), dark + 100);
  lamp->type = LightType::Spot;  // a spot pointing up (forward is -z; turn it down) lights nothing below
  go->transform().LookAt({0, 5, 0}, {0, 0, 1});
  Render();
  // The level still allows four pixel lights, so the darkness comes from the direction of the cone
  // and not from the light count.
  EXPECT_LT(Centre().Sum(), dark + 20);
}

TEST_F(RendererTest, RepeatedMeshesAreInstancedAndOffscreenOnesCulled) {
  AddCamera({0, 10, 12}, {0, 0, 0});
  AddSun({0.4f, 1.0f, 0.3f});
  auto paint = MakeMaterial({0.2f, 0.4f, 0.9f, 1});
  // The row runs from x = -8 to 8.5, inside the camera's view, and shares one paint pointer;
  // separate materials would not fit in a single batch.
  for (int i = 0; i < 12; ++i) AddObject(Primitives::Cube(), paint, {i * 1.5f - 8.0f, 0.5f, 0});
  QualitySettings::SetQualityLevel(0);  // no shadow passes: only what the camera draws
  Render();
  const RenderStats stats = renderer_->LastFrameStats();
  EXPECT_EQ(stats.batches, 1);
  EXPECT_EQ(stats.drawCalls, 2) << "one instanced draw for the twelve cubes, one for the sky";
  // Twelve cubes of twelve triangles make 144. The sky adds a draw call but must not add to this
  // count.
  EXPECT_EQ(stats.triangles, 12 * 12);
  QualitySettings::SetQualityLevel(2);
  Render();
  EXPECT_GE(renderer_->LastFrameStats().batches, 2) << "the shadow map instances them too";

  AddObject(Primitives::Cube(), paint, {0, 0.5f, 60.0f});  // behind the camera
  Render();
  // Exactly one: the camera at z = 12 looks towards z = 0, so the cube at z = 60 is dropped while
  // the original twelve remain.
  EXPECT_EQ(renderer_->LastFrameStats().culled, 1);
}

TEST_F(RendererTest, ParticlesAppearWhileEmittingAndFadeAfterStop) {
  Camera* camera = AddCamera({0, 0, 4}, {0, 0, 0});
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* go = GameObject::Create("Smoke");
  go->transform().LookAt({0, 1, 0}, {0, 0, 1});  // emit upwards
  go->transform().Position({0, -0.5f, 0});
  auto* smoke = go->AddComponent<ParticleSystem>();
  smoke->StartColor({1, 1, 1, 1});
  smoke->rateOverTime = 60.0f;
  smoke->startSpeed = 0.5f;
  smoke->startLifetime = 1.0f;
  smoke->startSize = 0.4f;
  // At 60 particles a second, 20 frames of 1/60 s would emit about 20, all younger than the
  // one-second lifetime; the bound of 15 leaves some slack.
  for (int i = 0; i < 20; ++i) Render();
  EXPECT_GE(smoke->Particles().size(), 15u);
  int lit = 0;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) lit += At(x, y).Sum() > 60 ? 1 : 0;
  EXPECT_GT(lit, 50) << "the sprites show above the emitter";
  smoke->emissionEnabled = false;
  // Existing particles live on after emission stops, so these frames must outlast one lifetime: 80
  // at 1/60 s would be about 1.3 s against 1 s.
  for (int i = 0; i < 80; ++i) Render();
  EXPECT_TRUE(smoke->Particles().empty()) << "every particle outlived its lifetime";
  EXPECT_EQ(Centre().Sum(), 0);
}

TEST_F(RendererTest, ScreenSpaceListsDrawClippedQuadsAndCoverage) {
  Camera* camera = AddCamera({0, 0, 3}, {0, 0, 0});
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  Image glyph(2, 1, PixelFormat::A8);
  // Without smoothing, the two texels keep a hard border when stretched; blending would turn the
  // exact 255 and 0 checks into greys.
  glyph.Smooth(false);
  glyph.Pixels() = {255, 0};
  DrawList2D list;
  list.AddQuad({10, 10}, {30, 30}, {0, 1, 0, 1});
  // Position and then size: x from 40 to 50, y from 10 to 50. Of the red quad, columns 40 to 50
  // remain, so the probe at 45 hits it and the one at 60 does not.
  list.PushClip({40, 10, 10, 40});
  list.AddQuad({40, 10}, {80, 30}, {1, 0, 0, 1});  // half of it is clipped away
  // Has to come before the glyph quad, which starts at y = 50 where the clip ends and would vanish
  // under it.
  list.PopClip();
  // The quad is 40 pixels wide for two texels, 20 each: column 20 lands on the 255 texel and
  // column 40 on the 0 texel, which must leave the background untouched.
  list.AddQuad({10, 50}, {50, 60}, {1, 1, 1, 1}, &glyph, {0, 0}, {1, 1}, TextureMode::Coverage);
  renderer_->Submit(list);
  Render();
  EXPECT_EQ(At(20, 20).g, 255);
  EXPECT_EQ(At(45, 20).r, 255);
  EXPECT_EQ(At(60, 20).r, 0) << "outside the clip";
  EXPECT_EQ(At(20, 55).Sum(), 255 * 3) << "covered half of the A8 glyph";
  EXPECT_EQ(At(40, 55).Sum(), 0) << "uncovered half";
  // Drawn without another Submit, so the green quad would still be there if the renderer kept old
  // lists.
  Render();
  EXPECT_EQ(At(20, 20).g, 0) << "lists are drawn for one frame only";
}

}  // namespace
}  // namespace platform::test
