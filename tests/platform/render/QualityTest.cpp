// Each quality preset's eight values, as the renderer applies them.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace platform::test {
namespace {

using QualityTest = RenderTest;

// Checks a preset twice: as QualitySettings stores it and as the renderer reports it after a
// frame. The two can differ, so each case lists both: level 2 stores ForceEnable and VeryHigh,
// which arrive as anisotropy 16 and a 4096 shadow map, while level 0 names a Low shadow resolution
// yet gets map size 0 along with shadow distance 0.
TEST_F(QualityTest, EachPresetReachesTheRenderer) {
  AddCamera({0, 2, 5}, {0, 0, 0});
  GLint maxSamples = 0;
  // The sample limit belongs to the driver, so expected counts are capped by it: where the limit
  // is 4, level 2 asks for 8 and must report 4.
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  const struct {
    int level;
    QualityLevel values;
    AppliedQuality applied;
  } cases[] = {
      {0,
       {0, AnisotropicFiltering::Disable, ShadowResolution::Low, 0, false, 0.0f, 0, 0},
       {0, 1.0f, 0, 0, 0.0f, 0, 0, false}},
      {1,
       {4, AnisotropicFiltering::Enable, ShadowResolution::High, 4, false, 3.0f, 0, 1},
       {std::min(4, maxSamples), -1.0f, 2048, 4, 3.0f, 1, 0, false}},
      {2,
       {8, AnisotropicFiltering::ForceEnable, ShadowResolution::VeryHigh, 6, false, 20.0f, 2, 2},
       {std::min(8, maxSamples), 16.0f, 4096, 6, 20.0f, 2, 0, false}},
  };
  // On the software rasterizer multisampling turns anisotropic filtering off (see ApplyQuality).
  const bool software = renderer_->SoftwareRasterizer();
  for (const auto& c : cases) {
    QualitySettings::SetQualityLevel(c.level);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
    EXPECT_TRUE(QualitySettings::Current() == c.values) << "level " << c.level;
    // A frame has to be drawn before Applied() is read, because the expectations concern what that
    // frame used and not what was requested.
    Render();
    const AppliedQuality& a = renderer_->Applied();
    EXPECT_EQ(a.msaaSamples, c.applied.msaaSamples) << "level " << c.level;
    // The exception hangs on the samples really applied. With the software rasterizer at level 2,
    // any applied sample count above 0 turns the expected 16 into 1; level 0 has no samples and
    // expects 1 by its own preset.
    EXPECT_EQ(a.anisotropy, software && a.msaaSamples > 0 ? 1.0f : c.applied.anisotropy)
        << "level " << c.level;
    EXPECT_EQ(a.shadowMapSize, c.applied.shadowMapSize) << "level " << c.level;
    EXPECT_EQ(a.pixelLightCount, c.applied.pixelLightCount) << "level " << c.level;
    EXPECT_EQ(a.shadowDistance, c.applied.shadowDistance) << "level " << c.level;
    EXPECT_EQ(a.shadowCascades, c.applied.shadowCascades) << "level " << c.level;
    EXPECT_EQ(a.reflectionProbes, c.applied.reflectionProbes) << "level " << c.level;
    EXPECT_EQ(a.swapInterval, 0) << "offscreen ignores vsync";
  }
}

TEST_F(QualityTest, OutOfRangeLevelsChangeNothingAndSingleValuesApplyAtOnce) {
  AddCamera({0, 2, 5}, {0, 0, 0});
  // Starting from the middle level exposes clamping: 3 pulled back to 2, or -1 raised to 0, would
  // both fail the check for 1.
  QualitySettings::SetQualityLevel(1);
  QualitySettings::SetQualityLevel(3);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(QualitySettings::Current() == QualitySettings::Preset(1));
  // These values differ from what level 1 applies (4 lights, 1 cascade), so a preset value left in
  // place would be noticed. No level is set again before the frame.
  QualitySettings::pixelLightCount(2);
  QualitySettings::shadowCascades(4);
  QualitySettings::antiAliasing(64);  // more than any driver: clamped
  Render();
  EXPECT_EQ(renderer_->Applied().pixelLightCount, 2);
  EXPECT_EQ(renderer_->Applied().shadowCascades, 4);
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  EXPECT_EQ(renderer_->Applied().msaaSamples, maxSamples);
}

// Each of the two costs little alone on the software rasterizer; together they cost seconds a
// frame there, so multisampling wins. A GPU keeps both.
TEST_F(QualityTest, AnisotropyGivesWayToMultisamplingOnlyOnTheSoftwareRasterizer) {
  AddCamera({0, 2, 5}, {0, 0, 0});
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // glGetString needs a current GL context, which exists here because SetUp has already built the
  // renderer.
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  EXPECT_EQ(renderer_->SoftwareRasterizer(), std::string(name).find("llvmpipe") != std::string::npos ||
                                                 std::string(name).find("softpipe") != std::string::npos)
      << name;
  // The two expectation columns differ where samples and a filtering mode other than Disable meet.
  // The zero-sample rows and the Disable row expect the same on both kinds of renderer.
  const struct {
    int samples;
    AnisotropicFiltering filtering;
    float softwareAnisotropy, gpuAnisotropy;
  } cases[] = {
      {0, AnisotropicFiltering::ForceEnable, 16.0f, 16.0f}, {0, AnisotropicFiltering::Enable, -1.0f, -1.0f},
      {4, AnisotropicFiltering::ForceEnable, 1.0f, 16.0f},  {8, AnisotropicFiltering::Enable, 1.0f, -1.0f},
      {4, AnisotropicFiltering::Disable, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    QualitySettings::SetQualityLevel(0);
    QualitySettings::antiAliasing(c.samples);
    QualitySettings::anisotropicFiltering(c.filtering);
    Render();
    // If the driver offers no more than one sample there is no multisampling to give way to, so
    // even the software rasterizer is held to the GPU column: 4 samples with ForceEnable then
    // expects 16, not 1.
    const float expected =
        renderer_->SoftwareRasterizer() && maxSamples > 1 ? c.softwareAnisotropy : c.gpuAnisotropy;
    EXPECT_EQ(renderer_->Applied().anisotropy, expected) << c.samples << " samples";
    EXPECT_EQ(QualitySettings::Current().anisotropicFiltering, c.filtering) << "the setting itself stays";
  }
}

// A striped ground seen at a grazing angle: trilinear filtering blurs the far stripes to grey,
// anisotropic filtering keeps them (with multisampling too, where the renderer keeps both).
class AnisotropyTest : public RenderTest {
 protected:
  // The size goes to the base constructor because SetUp creates the frame from it. The middle half
  // of a 160-pixel row gives FarStripeContrast 80 readings, x from 40 to 119.
  AnisotropyTest() : RenderTest(160, 90) {}

  // Spread of brightness along a row of the far ground.
  double FarStripeContrast() {
    Render();
    const int y = height_ * 58 / 100;  // the ground some 15 m ahead
    double sum = 0.0, squares = 0.0;
    const int from = width_ / 4, to = width_ * 3 / 4;
    for (int x = from; x < to; ++x) {
      const double v = At(x, y).Sum() / 3.0;
      sum += v;
      squares += v * v;
    }
    // Standard deviation from running sums: half the pixels at 0 and half at 255 give mean 127.5,
    // mean square 32512.5 and a result of 127.5. An even row gives 0, and the max keeps a rounding
    // error just below zero from turning the root into NaN.
    const double n = to - from, mean = sum / n;
    return std::sqrt(std::max(squares / n - mean * mean, 0.0));
  }
};

TEST_F(AnisotropyTest, FarStripesStaySharpOnlyWithAnisotropicFiltering) {
  Image image(256, 256, PixelFormat::RGBA8);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = image.Row(y) + x * 4;
      // The value depends on x alone: texels 0 and 1 are white, 2 and 3 black, then it repeats,
      // which makes 64 stripe pairs across the image.
      p[0] = p[1] = p[2] = (x / 2) % 2 == 0 ? 255 : 0;  // stripes running along the view
      p[3] = 255;
    }
  auto material = MakeMaterial(glm::vec4(1.0f));
  material->SetTexture(Material::MainTexId(), std::make_shared<Texture>(std::move(image)));
  AddObject(Primitives::Plane(), material, {0, 0, -20}, {12, 1, 40});
  AddSun({0.2f, 1.0f, 0.3f});
  AddCamera({0, 0.6f, 0}, {0, 0, -40}, 50.0f);
  std::vector<int> sampleCounts{0};
  if (!renderer_->SoftwareRasterizer()) sampleCounts.push_back(4);  // see ApplyQuality
  for (int samples : sampleCounts) {
    QualitySettings::SetQualityLevel(0);
    QualitySettings::antiAliasing(samples);
    const double trilinear = FarStripeContrast();
    // Changed after the first measurement with the scene untouched, so the filtering mode is the
    // one difference between the two contrasts. Level 0 had it disabled.
    QualitySettings::anisotropicFiltering(AnisotropicFiltering::ForceEnable);
    const double anisotropic = FarStripeContrast();
    // The added 10 matters when the blur is nearly complete: a trilinear contrast of 0.5 would
    // otherwise be beaten by 1.1, which is mere noise. A contrast of 5 has to be beaten by more
    // than 20.
    EXPECT_GT(anisotropic, 2.0 * trilinear + 10.0) << samples << " samples: trilinear " << trilinear;
  }
}

}  // namespace
}  // namespace platform::test
