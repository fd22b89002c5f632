// Cameras, level of detail, lines, textures, world-space 2D and the OpenGL ES path.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/core/Object.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/LodGroup.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"

namespace platform::test {
namespace {

using ComponentsTest = RenderTest;

Camera* SolidCamera(glm::vec4 color, float depth) {
  // The scene holds nothing to draw, so the clear colour fills the picture and tells which camera
  // was drawn last.
  GameObject* go = GameObject::Create("Camera");
  go->transform().Position({0, 0, 3});
  auto* camera = go->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = color;
  camera->depth = depth;
  return camera;
}

TEST_F(ComponentsTest, TheEnabledCameraWithTheHighestDepthIsOnTop) {
  Camera* low = SolidCamera({1, 0, 0, 1}, 0.0f);
  Camera* high = SolidCamera({0, 0, 1, 1}, 5.0f);
  Render();
  EXPECT_EQ(Centre().b, 255);
  EXPECT_EQ(Camera::main(), high);
  high->Enabled(false);
  Render();
  EXPECT_EQ(Centre().r, 255) << "disabling the top camera shows the next one";
  EXPECT_EQ(Camera::main(), low);
  // Switches the camera off through its object, where the one above was switched off as a
  // component. Both ways must take it out of the frame.
  low->gameObject().SetActive(false);
  Render();
  EXPECT_EQ(Centre().Sum(), 0) << "no live camera: a black frame";
  EXPECT_EQ(renderer_->LastFrameStats().cameras, 0);
}

TEST_F(ComponentsTest, LodGroupSwitchesToTheLowerLevelFarAway) {
  Camera* camera = AddCamera({0, 0, 5}, {0, 0, 0});
  GameObject* car = GameObject::Create("Car");
  auto addPart = [&](const char* name, glm::vec4 color) {
    GameObject* part =
        &AddObject(Primitives::Cube(), MakeMaterial(color, ShaderKind::Unlit), {0, 0, 0})->gameObject();
    part->Name(name);
    // Both parts sit at the same place under one parent. The name alone ties the second to the
    // first; nothing passes it to the LodGroup.
    part->transform().SetParent(&car->transform(), false);
    return part;
  };
  GameObject* body = addPart("Body", {1, 0, 0, 1});
  addPart("Body_LOD1", {0, 1, 0, 1});
  auto* lod = body->AddComponent<LodGroup>();
  // The camera is first 5 m away and later 40 m, one on each side of this distance.
  lod->switchDistance = 20.0f;
  Render();
  EXPECT_EQ(Centre().r, 255);
  EXPECT_EQ(Centre().g, 0);
  camera->transform().Position({0, 0, 40});
  // Narrowed so that the cube, now eight times as far away, still covers the centre pixel: at 40 m
  // the view is about 3.5 m high.
  camera->fieldOfView = 5.0f;
  Render();
  EXPECT_EQ(Centre().g, 255) << "beyond the switch distance the _LOD1 node shows";
  EXPECT_EQ(Centre().r, 0);
}

TEST_F(ComponentsTest, LineRendererDrawsItsPointsAndHidesWhenDisabled) {
  Camera* camera = AddCamera({0, 0, 3}, {0, 0, 0});
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  GameObject* go = GameObject::Create("Rope");
  auto* line = go->AddComponent<LineRenderer>();
  line->material = MakeMaterial({1, 1, 0, 1}, ShaderKind::Unlit);
  line->startWidth = line->endWidth = 0.2f;
  line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
  Render();
  // Yellow is full red plus full green with no blue, so the three channels add up to 510.
  EXPECT_EQ(Centre().Sum(), 255 * 2) << "a horizontal yellow strip through the centre";
  EXPECT_EQ(At(width_ / 2, height_ / 4).Sum(), 0);
  // The points move one at a time, and the picture is checked only after both are set, when the
  // strip is level again.
  line->SetPosition(0, {-1, 0.86f, 0});  // a quarter of the way down the screen
  line->SetPosition(1, {1, 0.86f, 0});
  // The render below also shows that this call did not stretch the strip or add a point to it.
  line->SetPosition(7, {5, 5, 5});  // out of range: ignored
  Render();
  EXPECT_EQ(Centre().Sum(), 0) << "the strip followed its points up";
  EXPECT_GT(At(width_ / 2, height_ / 4).Sum(), 0);
  // The points are kept, so the row goes black because of the disabling alone.
  line->Enabled(false);
  Render();
  EXPECT_EQ(At(width_ / 2, height_ / 4).Sum(), 0);
}

TEST_F(ComponentsTest, TexturesDecodeFromPngAndBadBytesSayWhy) {
  FrameImage picture;
  picture.width = 2;
  picture.height = 2;
  // Red and green are the bottom row, blue and white the top. The round trip has to swap the row
  // order, as a decoded image starts at the top.
  picture.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};  // bottom row first
  const std::vector<uint8_t> png = picture.EncodeToPNG();
  const Result<std::shared_ptr<Texture>> decoded = Texture::Decode(std::string(png.begin(), png.end()), true);
  ASSERT_TRUE(decoded) << decoded.Error();
  const std::shared_ptr<Texture>& texture = *decoded;
  EXPECT_EQ(texture->Width(), 2);
  // Four bytes per pixel, although the source had three: index 2 is the first pixel's blue and
  // index 3 its added alpha.
  const uint8_t* topLeft = texture->GetImage().Pixels().data();  // images keep rows top first
  EXPECT_EQ(topLeft[2], 255) << "the top row is the blue/white one";
  EXPECT_EQ(topLeft[3], 255) << "opaque alpha added";
  const Result<std::shared_ptr<Texture>> bad = Texture::Decode("not a picture", true);
  EXPECT_FALSE(bad);
  EXPECT_FALSE(bad.Error().empty());

  // On screen, through a material: the textured quad shows the picture's colours.
  Camera* camera = AddCamera({0, 0, 1.2f}, {0, 0, 0});
  camera->clearFlags = CameraClear::SolidColor;
  auto material = MakeMaterial({1, 1, 1, 1}, ShaderKind::Unlit);
  // Filtering and mipmaps would blend the four texels, and the exact colour checks below would
  // fail. Both are switched off before the first draw.
  texture->GetImage().Smooth(false);
  texture->Mipmaps(false);
  material->SetTexture("_MainTex", texture);
  AddObject(Primitives::Cube(), material, {0, 0, 0});
  Render();
  // Screen rows count from the top, so a quarter of the height is in the upper half, where the
  // white texel of the top row belongs.
  const Rgb upperRight = At(width_ * 3 / 4, height_ / 4);
  EXPECT_EQ(upperRight.Sum(), 255 * 3) << "white texel, top right" << upperRight;
  const Rgb lowerLeft = At(width_ / 4, height_ * 3 / 4);
  EXPECT_EQ(lowerLeft.r, 255) << "red texel, bottom left" << lowerLeft;
  EXPECT_EQ(lowerLeft.g + lowerLeft.b, 0) << lowerLeft;
}

TEST_F(ComponentsTest, WorldSpaceListsFollowTheirTransformAndDepth) {
  Camera* camera = AddCamera({0, 0, 3}, {0, 0, 0});
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  DrawList2D label;
  label.AddQuad({0, 0}, {100, 100}, {0, 1, 1, 1});
  // 100 pixels = 1 metre, y down in the canvas is down in the world, centred on the origin.
  label.WorldTransform(
      glm::scale(glm::translate(glm::mat4(1.0f), {-0.5f, 0.5f, 0.0f}), {0.01f, -0.01f, 1.0f}));
  renderer_->Submit(label);
  Render();
  EXPECT_EQ(Centre().g, 255);
  EXPECT_EQ(Centre().b, 255);
  EXPECT_EQ(At(2, 2).Sum(), 0);
  AddObject(Primitives::Cube(), MakeMaterial({1, 0, 0, 1}, ShaderKind::Unlit), {0, 0, 1}, glm::vec3(0.3f));
  // Submitted again because a list counts for one frame. The red box is nearer to the camera, so
  // depth must decide, not the order of drawing.
  renderer_->Submit(label);
  Render();
  EXPECT_EQ(Centre().r, 255) << "a box in front hides the canvas behind it";
}

TEST(RendererGles, EveryProgramCompilesAsOpenGlEs3) {
  // Builds its own engine instead of using the fixture, because the options must be set before the
  // renderer opens its window.
  Engine engine(EngineConfig{});
  WindowOptions options;
  options.offscreen = true;
  options.gles = true;
  options.width = 32;
  options.height = 32;
  Renderer& renderer = engine.Service<Renderer>();
  ASSERT_TRUE(renderer.Open(options)) << "the shaders must stay inside GLSL ES 3.00";
  ASSERT_TRUE(renderer.GetWindow()->IsGles());
  // A default camera gives the step below a view to draw, so the frame really goes through the ES
  // context before it is read back.
  GameObject::Create("Camera")->AddComponent<Camera>();
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(renderer.ReadFrame().width, 32);
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

TEST_F(ComponentsTest, WaterTintsByDepthAndItsSurfaceHeightCanMove) {
  // The tiny z offset keeps the view from pointing exactly along the vertical, where a look-at has
  // no defined up direction.
  AddCamera({0, 10, 0.01f}, {0, 0, 0});
  AddSun({-1.0f, 0.6f, 0.0f}, 2.0f);  // low, so its glitter on the waves stays out of the picture
  // Sand sloping from 1 m above the origin's water line at x = -4 to 3 m below at x = +4.
  MeshRenderer* sand =
      AddObject(Primitives::Plane(8), MakeMaterial({0.8f, 0.7f, 0.4f, 1}, ShaderKind::Standard, 0),
                {0, -1, 0}, {8, 1, 8});
  // The tangent of 26.6 degrees is about 0.5, so around the centre at y = -1 the sand falls half a
  // metre per metre and crosses y = 0 at x = -2.
  sand->transform().EulerAngles({0, 0, -26.6f});
  auto water = std::make_shared<Material>("Water", ShaderKind::Water);
  water->color({0.02f, 0.15f, 0.25f, 1});
  // A flat surface keeps the colours at the sample points dependent on depth alone.
  water->SetFloat("_WaveHeight", 0.0f);
  MeshRenderer* sea = AddObject(Primitives::Plane(), water, {0, 0, 0}, {8, 1, 8});
  // Both columns lie right of the point where the sand meets the water, the second over deeper
  // sand. The dry sample is the mirror of the deep one on the left.
  const int shallowX = width_ / 2 - width_ / 10, deepX = width_ / 2 + width_ * 3 / 10;
  Render();
  const Rgb shallow = At(shallowX, height_ / 2), deep = At(deepX, height_ / 2);
  const Rgb dry = At(width_ / 2 - width_ * 3 / 10, height_ / 2);
  EXPECT_GT(shallow.Sum(), deep.Sum() + 40) << shallow << " vs " << deep << ": deep water is darker";
  EXPECT_GT(deep.b, deep.r) << deep;
  EXPECT_GT(dry.r, dry.b) << dry << ": sand above the water line";
  // At y = -2.5 the water meets the sand at x = 3, so the strip between x = -2 and 3 falls dry.
  sea->transform().Position({0, -2.5f, 0});  // the tide goes out
  Render();
  // A little left of the deep sample, to stay on the uncovered side of the new water line.
  const Rgb uncovered = At(deepX - width_ / 10, height_ / 2);
  EXPECT_GT(uncovered.r, uncovered.b) << uncovered << ": the sand there is dry now";
}

}  // namespace
}  // namespace platform::test
