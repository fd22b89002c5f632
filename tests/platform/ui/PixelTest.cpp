// What a player would see, rasterized on the CPU from the canvas's draw list.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "SoftRaster.h"
#include "UiFixture.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiTheme.h"

namespace platform::ui::test {
namespace {

// Tests set the screen size, call Draw to lay out and rasterize the canvas, then read single
// pixels or use Inked to measure what was drawn. Small screens keep the image small, and expected
// sizes shrink by the same scale.
class PixelTest : public UiTest {
 protected:
  // The return type is spelled out because plain Image here means the ui widget. The image has one
  // pixel per screen pixel, so ScreenRect coordinates index it directly.
  platform::Image Draw() {
    Service<UiSystem>().Build();
    const glm::vec2 screen = Service<UiSystem>().ScreenSize();
    return Rasterize(canvas->DrawList(), static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
  // Bounding box of the pixels with some alpha, and how many there are.
  static int Inked(const platform::Image& image, Rect& box) {
    // The corners start inside out so that the first inked pixel replaces both. With no ink they
    // stay that way and the box is meaningless, so check the count before using it.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (PixelAt(image, x, y).a > 0.05f) {
          ++count;
          lo = glm::min(lo, glm::vec2(x, y));
          // The far corner is exclusive: a single inked pixel gives a box of size 1x1, not 0x0.
          hi = glm::max(hi, glm::vec2(x + 1, y + 1));
        }
    box = Rect{lo, hi - lo};
    return count;
  }
};

TEST_F(PixelTest, TextRendersInsideItsRect) {
  // A third of the reference width, so the scale is 1/3 and the size 60 text is drawn at about 20
  // pixels.
  Service<UiSystem>().ScreenSize({640, 360});
  Text* text =
      UiFactory::CreateText(*root, "Title", "Tidecross rising water", 60.0f, TextAnchor::MiddleCenter);
  At(text, {300, 300}, {1300, 200});
  const platform::Image image = Draw();
  Rect ink;
  // The box is only meaningful if something was drawn, so too little ink ends the test here.
  ASSERT_GT(Inked(image, ink), 400);
  const Rect rect = text->gameObject().GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GE(ink.min.x, rect.min.x);
  EXPECT_GE(ink.min.y, rect.min.y);
  EXPECT_LE(ink.Max().x, rect.Max().x);
  EXPECT_LE(ink.Max().y, rect.Max().y);
  EXPECT_NEAR(ink.Center().x, rect.Center().x, 4.0f);  // centred
  // Glyph shapes do not fill their advance widths exactly, so the ink may differ from the layout
  // width by a few pixels.
  EXPECT_NEAR(ink.size.x, text->Layout().size.x, 6.0f);
}

TEST_F(PixelTest, RoundedPanelHasTransparentCornersAndAnOpaqueBody) {
  Service<UiSystem>().ScreenSize({960, 540});
  Image* panel = UiFactory::CreateObject(*root, "Panel")->AddComponent<Image>();
  panel->color = {0.2f, 0.4f, 0.8f, 1.0f};
  panel->cornerRadius = 60.0f;
  At(panel, {200, 200}, {800, 400});
  const platform::Image image = Draw();
  const Rect r = panel->gameObject().GetComponent<RectTransform>()->ScreenRect();  // scale 0.5
  const int x0 = static_cast<int>(r.min.x), y0 = static_cast<int>(r.min.y);
  // Max is one past the last pixel. The panel covers 100 to 500 across and 100 to 300 down after
  // scaling, so its last column is 499 and its last row 299.
  const int x1 = static_cast<int>(r.Max().x) - 1, y1 = static_cast<int>(r.Max().y) - 1;
  for (glm::ivec2 corner : {glm::ivec2(x0, y0), glm::ivec2(x1, y0), glm::ivec2(x0, y1), glm::ivec2(x1, y1)})
    EXPECT_EQ(PixelAt(image, corner.x, corner.y).a, 0.0f) << corner.x << "," << corner.y;
  // 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204 exactly, so the colour can be compared without a
  // tolerance.
  EXPECT_EQ(PixelAt(image, (x0 + x1) / 2, (y0 + y1) / 2), glm::vec4(51, 102, 204, 255) / 255.0f);
  EXPECT_GT(PixelAt(image, (x0 + x1) / 2, y0 + 1).a, 0.99f);  // straight edges stay solid
  int softened = 0;  // the arc (radius 30 px) is anti-aliased: partly covered pixels on the diagonal
  // The arc crosses the diagonal about 30 * (1 - 1/sqrt(2)) = 8.8 pixels in from the corner, well
  // within the 20 steps.
  for (int d = 0; d < 20; ++d) {
    const float a = PixelAt(image, x0 + d, y0 + d).a;
    softened += a > 0.0f && a < 1.0f;
  }
  EXPECT_GE(softened, 1);
}

TEST_F(PixelTest, ShapedArabicIsDrawnLeftToRightInItsCodePointOrder) {
  // Shape already returns the display order, so the text widget has to lay the code points out
  // from left to right as they stand, without reordering them again.
  const std::string shaped = RtlShaper::Shape("مرحبا بالعالم", true, false);
  const std::u32string points = Utf8::Decode(shaped);
  Text* text = UiFactory::CreateText(*root, "Arabic", shaped, 48.0f);
  text->font(&FontLibrary::Shared().Slot(FontSlot::Arabic));
  At(text, {100, 100}, {1200, 120});
  const platform::Image image = Draw();
  const TextLayoutResult& layout = text->Layout();
  // One glyph per code point is expected, and the loop indexes both lists with the same i, so a
  // difference in length must stop the test.
  ASSERT_EQ(layout.glyphs.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(layout.glyphs[i].cluster, i);
    // The glyph must be the one the face's own character map gives for this code point; a
    // substitution or a joined glyph made at layout time would fail here.
    EXPECT_EQ(layout.glyphs[i].glyph, FT_Get_Char_Index(layout.glyphs[i].face->Raster(), points[i]));
    if (i > 0) {
      EXPECT_GT(layout.glyphs[i].origin.x, layout.glyphs[i - 1].origin.x);
    }
  }
  // The first code point (the last letter read) is the leftmost ink.
  Rect ink;
  ASSERT_GT(Inked(image, ink), 300);
  EXPECT_NEAR(ink.min.x, text->LayoutOrigin().x + layout.glyphs[0].origin.x, 6.0f);
}

TEST_F(PixelTest, GlyphsAreRasterizedAtTheScaledSizeSoTextStaysSharp) {
  Text* text = UiFactory::CreateText(*root, "Label", "H", 40.0f);
  At(text, {100, 100}, {400, 80});
  // Vertices 0 and 2 are opposite corners of a quad, so their difference is its size. A single
  // letter keeps the list to one quad, and at() throws if nothing was drawn.
  auto glyphHeight = [&](glm::vec2 screen) {
    Service<UiSystem>().ScreenSize(screen);
    Service<UiSystem>().Build();
    const auto& v = canvas->DrawList().Vertices();
    return v.at(2).position.y - v.at(0).position.y;  // the one glyph quad
  };
  const float base = glyphHeight({1920, 1080});
  // The larger screen must be measured last: the vertices read below belong to the latest Build
  // and are compared with this height.
  const float doubled = glyphHeight({3840, 2160});
  // Glyph bitmaps are whole pixels high, so the ratio need not be exactly 2.
  EXPECT_NEAR(doubled / base, 2.0f, 0.1f);
  // Each size has its own bitmap in the atlas: one texel per screen pixel.
  const auto& v = canvas->DrawList().Vertices();
  // Texture coordinates run from 0 to 1 over the atlas, so the height turns them into texels. A
  // small bitmap stretched to double size would give about half the expected number.
  const float texels = (v.at(2).uv.y - v.at(0).uv.y) * Service<UiSystem>().Atlas().Texture().Height();
  EXPECT_NEAR(texels, doubled, 0.5f);
}

TEST_F(PixelTest, BestFitShrinksTextIntoItsRect) {
  Text* text =
      UiFactory::CreateText(*root, "Fit", "A sentence that is far too long for this box at forty", 40.0f);
  text->bestFit = true;
  text->minSize = 10.0f;
  text->maxSize = 40.0f;
  At(text, {100, 100}, {300, 60});
  Service<UiSystem>().Build();
  // Both limits matter: below 30 shows the text did shrink from 40, and at least 10 shows the
  // search respected minSize.
  EXPECT_LT(text->ResolvedFontSize(), 30.0f);
  EXPECT_GE(text->ResolvedFontSize(), 10.0f);
  EXPECT_LE(text->Layout().size.y, 60.5f);
}

TEST_F(PixelTest, KeyboardFocusDrawsAVisibleRing) {
  Service<UiSystem>().ScreenSize({960, 540});
  Button* button = UiFactory::CreateButton(*root, "Ok", "OK");
  At(button, {400, 400}, {300, 80});
  // Redraws on each call, so the same count can be taken before and after the button is selected.
  auto ringPixels = [&] {
    const platform::Image image = Draw();
    const Rect r = button->gameObject().GetComponent<RectTransform>()->ScreenRect();
    const glm::vec4 focus = UiTheme::Current().focus;
    int count = 0;
    for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.Max().x); ++x) {
      // The row lies outside the button, so its own fill cannot be counted as the ring.
      const glm::vec4 p = PixelAt(image, x, static_cast<int>(r.min.y) - 2);  // just above the button
      count += glm::length(glm::vec3(p) - glm::vec3(focus)) < 0.1f && p.a > 0.5f;
    }
    return count;
  };
  // The baseline must be zero, or the count after selection would prove nothing.
  EXPECT_EQ(ringPixels(), 0);
  Events().SetSelected(button, true);
  // At scale 0.5 the button is 150 pixels wide, so more than 100 matching pixels means the ring
  // runs along most of the top edge.
  EXPECT_GT(ringPixels(), 100);
}

}  // namespace
}  // namespace platform::ui::test

namespace platform::ui::test {
namespace {

TEST_F(PixelTest, NineSliceKeepsBordersAndFillCutsTheImage) {
  platform::Image texture(16, 16, PixelFormat::RGBA8);
  std::fill(texture.Pixels().begin(), texture.Pixels().end(), 255);
  ui::Image* image = UiFactory::CreateObject(*root, "Frame")->AddComponent<ui::Image>();
  // The sprite holds a pointer to this local texture, so the texture has to outlive the builds
  // below.
  image->sprite.texture = &texture;
  image->sprite.border = {4, 4, 4, 4};
  image->type = ImageType::Sliced;
  At(image, {100, 100}, {400, 200});
  Service<UiSystem>().Build();
  // A reference, not a copy: after the second Build it shows the filled image's vertices.
  const auto& v = canvas->DrawList().Vertices();
  // Nine pieces of four vertices each. The pieces run row by row, so piece 4 is the middle one,
  // and its size is 400 - 8 by 200 - 8.
  ASSERT_EQ(v.size(), 9u * 4u);
  // The top-left piece keeps the border's 4 pixels and a quarter of the texture.
  EXPECT_EQ(v[2].position - v[0].position, glm::vec2(4.0f, 4.0f));
  EXPECT_EQ(v[2].uv, glm::vec2(0.25f, 0.25f));
  // The middle piece stretches.
  EXPECT_EQ(v[4 * 4 + 2].position - v[4 * 4].position, glm::vec2(392.0f, 192.0f));

  image->type = ImageType::Filled;
  image->fillAmount = 0.25f;
  Service<UiSystem>().Build();
  ASSERT_EQ(v.size(), 4u);
  // A quarter of 400. The texture coordinate ends at 0.25 as well, so the image is cut off and not
  // squeezed into the smaller quad.
  EXPECT_EQ(v[2].position.x - v[0].position.x, 100.0f);
  EXPECT_EQ(v[2].uv.x, 0.25f);
}

TEST_F(PixelTest, ShadowAndOutlineDrawAroundTheLetters) {
  Service<UiSystem>().ScreenSize({640, 360});
  Text* text = UiFactory::CreateText(*root, "Banner", "WATER", 120.0f, TextAnchor::MiddleCenter);
  At(text, {300, 200}, {1300, 300});
  Rect plain, decorated;
  // Measured before the effects are switched on, as both drawings use the same text object.
  const int plainInk = Inked(Draw(), plain);
  text->shadow = true;
  // The shadow moves straight down, so the growth to the left checked below can come only from the
  // outline.
  text->shadowOffset = {0.0f, 12.0f};
  text->outline = true;
  const int decoratedInk = Inked(Draw(), decorated);
  EXPECT_GT(decoratedInk, plainInk * 1.3);
  EXPECT_NEAR(decorated.Max().y - plain.Max().y, 12.0f / 3.0f, 1.5f);  // the shadow hangs below (scale 1/3)
  EXPECT_LE(decorated.min.x, plain.min.x - 0.5f);                      // the outline widens the ink
}

}  // namespace
}  // namespace platform::ui::test
