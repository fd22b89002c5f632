// The UI showcase through the real renderer, offscreen: writes ui_showcase.png next to
// the test binary and checks what a player would see in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTheme.h"
#include "samples/UiShowcase.h"

namespace platform::ui::test {
namespace {

// Pixel (x, y from the top) as 0..255 RGB.
glm::ivec3 At(const FrameImage& image, int x, int y) {
  const uint8_t* p = image.Pixel(x, image.height - 1 - y);
  return {p[0], p[1], p[2]};
}

glm::ivec3 Bytes(glm::vec4 color) { return glm::ivec3(glm::round(glm::vec3(color) * 255.0f)); }

// Pixels in a screen rect brighter than the panel behind them (text strokes).
int BrightPixels(const FrameImage& image, const Rect& r) {
  int count = 0;
  for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.Max().y); ++y)
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.Max().x); ++x) {
      const glm::ivec3 c = At(image, x, y);
      count += c.r + c.g + c.b > 400;
    }
  return count;
}

TEST(ShowcaseRender, DrawsATidyPanelWithEveryLanguage) {
  Engine engine(EngineConfig{});
  Renderer& renderer = engine.Service<Renderer>();
  WindowOptions options;
  options.offscreen = true;
  options.width = 1280;
  options.height = 720;
  ASSERT_TRUE(renderer.Open(options));
  samples::UiShowcase::Build();
  const std::string path = std::string(TIDECROSS_TEST_BINARY_DIR) + "/ui_showcase.png";
  std::filesystem::remove(path);
  for (int i = 0; i < 12; ++i) {
    if (i == 11) renderer.RequestCapture(path);
    engine.Step(1.0f / 60.0f);
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  FrameImage image;
  ASSERT_TRUE(FrameImage::DecodePNG(png, image));
  ASSERT_EQ(image.width, 1280);
  EXPECT_EQ(Service<UiSystem>().ScreenSize(), glm::vec2(1280, 720));

  // A rounded panel's corner lets the background through; its body is the panel colour.
  const UiTheme& theme = UiTheme::Current();
  const Rect panel = UiDriver::Find("Controls")->GetComponent<RectTransform>()->ScreenRect();
  const glm::ivec3 corner = At(image, static_cast<int>(panel.min.x) + 1, static_cast<int>(panel.min.y) + 1);
  EXPECT_LE(glm::length(glm::vec3(corner - Bytes(theme.background))), 6.0f) << corner.r << "," << corner.g;
  const glm::ivec3 body = At(image, static_cast<int>(panel.min.x) + 20, static_cast<int>(panel.Max().y) - 20);
  EXPECT_GT(glm::length(glm::vec3(body - Bytes(theme.background))), 10.0f);

  // Texts draw inside their rects, in every language row.
  for (const char* name :
       {"Title", "Sentence0", "Sentence1", "Sentence7", "Sentence10", "Sentence12", "Sentence15"}) {
    const Rect r = UiDriver::Find(name)->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(BrightPixels(image, r), 40) << name;
  }
  const Rect title = UiDriver::Find("Title")->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_EQ(BrightPixels(image, Rect{{title.min.x, title.Max().y + 2.0f}, {title.size.x, 6.0f}}), 0);
}

}  // namespace
}  // namespace platform::ui::test
