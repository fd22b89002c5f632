// The showcase scene as a player sees it; also leaves showcase.png in the build folder.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "samples/ShowcaseScene.h"

namespace platform::test {
namespace {

using samples::ShowcaseOptions;
using samples::ShowcaseScene;

class ShowcaseTest : public RenderTest {
 protected:
  ShowcaseTest() : RenderTest(320, 180) {}
};

TEST_F(ShowcaseTest, ShowsTheCarModelOnALitShoreAndWritesThePicture) {
  Layers::LoadTable(Application::ContentPath() + "/layers.json");
  ShowcaseOptions options;
  options.carModel = Application::ContentPath() + "/models/Cars/Coupe.glb";
  options.characterModel = Application::ContentPath() + "/models/Character.glb";
  const ShowcaseScene scene = ShowcaseScene::Build(options);
  ASSERT_EQ(scene.cars.size(), 1u);
  EXPECT_NE(scene.cars[0]->transform().FindDeep("Body"), nullptr)
      << "the car model loaded, not the placeholder";
  for (int i = 0; i < 5; ++i) Render();
  const Rgb sky = At(width_ / 2, 4);
  const Rgb water = At(width_ - 20, height_ * 45 / 100);
  const Rgb grass = At(width_ / 2, height_ - 10);
  EXPECT_GT(sky.b, sky.r) << sky;
  EXPECT_GT(water.b, water.r + 20) << water;
  EXPECT_GT(grass.g, grass.b + 20) << grass;
  const RenderStats& stats = renderer_->LastFrameStats();
  EXPECT_GT(stats.drawCalls, 10);
  EXPECT_LE(stats.drawCalls, 250);
  EXPECT_TRUE(ScreenCapture::WritePNG(Frame(), std::string(TIDECROSS_TEST_BINARY_DIR) + "/showcase.png"));
}

// The walker in front of the car: the content's character when its model is there, the box
// figure when it is not; either way a skinned mesh whose legs move as frames pass.
TEST_F(ShowcaseTest, TheFigureWalksWithTheCharacterModelOrTheBoxFallback) {
  const struct {
    const char* model;
    const char* skin;
    const char* leg;
  } cases[] = {{"/models/Character.glb", "CharacterMesh", "UpperLeg.L"},
               {"/models/NoSuchCharacter.glb", "FigureSkin", "UpperLeg_L"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    ShowcaseOptions options;
    options.characterModel = Application::ContentPath() + c.model;
    const ShowcaseScene scene = ShowcaseScene::Build(options);
    ASSERT_NE(scene.figure, nullptr);
    Transform* skin = scene.figure->transform().FindDeep(c.skin);
    ASSERT_NE(skin, nullptr);
    auto* renderer = skin->gameObject().GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->IsSkinned());
    Transform* leg = scene.figure->transform().FindDeep(c.leg);
    ASSERT_NE(leg, nullptr);
    renderer_->Drawing(false);  // the pose is what counts here, not the pixels
    engine_->Step(1.0f / 60.0f);
    const glm::vec3 before = leg->TransformDirection({0.0f, 1.0f, 0.0f});
    for (int i = 0; i < 15; ++i) engine_->Step(1.0f / 60.0f);  // a quarter of a stride
    const glm::vec3 after = leg->TransformDirection({0.0f, 1.0f, 0.0f});
    EXPECT_LT(glm::dot(before, after), 0.995f) << "the leg swings between frames";
    DestroyImmediate(scene.figure);
  }
}

}  // namespace
}  // namespace platform::test
