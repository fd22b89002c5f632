// The showcase scene as a player sees it; also leaves showcase.png in the build folder.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/render/ShowcaseScene.h"

namespace platform::test {
namespace {

class ShowcaseTest : public RenderTest {
 protected:
  ShowcaseTest() : RenderTest(320, 180) {}
};

TEST_F(ShowcaseTest, ShowsTheCarModelOnALitShoreAndWritesThePicture) {
  Layers::LoadTable(Application::ContentPath() + "/layers.json");
  ShowcaseOptions options;
  options.carModel = Application::ContentPath() + "/models/Cars/Coupe.glb";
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
  EXPECT_TRUE(ScreenCapture::WritePNG(frame_, std::string(TIDECROSS_TEST_BINARY_DIR) + "/showcase.png"));
}

}  // namespace
}  // namespace platform::test
