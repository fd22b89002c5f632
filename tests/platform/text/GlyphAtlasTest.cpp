// Glyphs rasterized per pixel size into the coverage atlas.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"

namespace platform {
namespace {

// Checks that a glyph gets its own bitmap at a new pixel size, that a repeated request is served
// without an upload, and that the atlas grows before it starts over. Coverage turns a glyph's UV
// corner back into texels and sums the bytes beneath it, so a lost or damaged bitmap shows up as a
// different sum. The second test depends on its order: fill up to the first growth, compare, then
// fill until the generation changes.
int Coverage(const Image& image, const AtlasGlyph& g) {
  int sum = 0;
  // Adding half a texel rounds to the nearest one; a product just under a whole number would
  // otherwise truncate to the texel before.
  const int x0 = static_cast<int>(g.uvMin.x * image.Width() + 0.5f);
  const int y0 = static_cast<int>(g.uvMin.y * image.Height() + 0.5f);
  for (int y = y0; y < y0 + g.size.y; ++y)
    for (int x = x0; x < x0 + g.size.x; ++x)
      sum += image.Pixels()[static_cast<size_t>(y) * image.Width() + x];
  return sum;
}

TEST(GlyphAtlas, RasterizesEachSizeSharply) {
  const FontFace& face = *FontLibrary::Shared().Slot(FontSlot::Default).Primary();
  const uint32_t glyph = FT_Get_Char_Index(face.Raster(), U'H');
  GlyphAtlas atlas(256, 64);
  const AtlasGlyph small = atlas.Get(face, glyph, 12);
  const AtlasGlyph large = atlas.Get(face, glyph, 48);
  EXPECT_EQ(atlas.GlyphCount(), 2u);
  EXPECT_NEAR(static_cast<float>(large.size.y) / small.size.y, 4.0f,
              0.5f);  // its own bitmap, not a scaled copy
  EXPECT_GT(large.bearing.y, 30);
  EXPECT_GT(Coverage(atlas.Texture(), large), 255 * 40);
  const uint64_t version = atlas.Texture().Version();
  EXPECT_EQ(atlas.Get(face, glyph, 48).uvMin, large.uvMin);  // cached: no new upload
  EXPECT_EQ(atlas.Texture().Version(), version);
  EXPECT_EQ(atlas.Get(face, FT_Get_Char_Index(face.Raster(), U' '), 20).size, glm::ivec2(0));
}

TEST(GlyphAtlas, GrowsKeepingEarlierGlyphsAndRestartsWhenFull) {
  const FontFace& face = *FontLibrary::Shared().Slot(FontSlot::Default).Primary();
  GlyphAtlas atlas(128, 32, 64);
  const uint32_t h = FT_Get_Char_Index(face.Raster(), U'H');
  const AtlasGlyph first = atlas.Get(face, h, 20);
  const int coverage = Coverage(atlas.Texture(), first);
  for (int size = 21; atlas.Texture().Height() == 32; ++size) atlas.Get(face, h, size);
  EXPECT_EQ(atlas.Texture().Height(), 64);
  // The glyph is fetched again because uvMin.y is a fraction of the texture height, which has just
  // gone from 32 to 64.
  EXPECT_EQ(Coverage(atlas.Texture(), atlas.Get(face, h, 20)), coverage);
  EXPECT_EQ(atlas.Generation(), 0u);
  // The bound of 200 ends the loop if the generation never changes, so the check below fails
  // instead of hanging.
  for (int size = 30; atlas.Generation() == 0 && size < 200; ++size) atlas.Get(face, h, size);
  EXPECT_EQ(atlas.Generation(), 1u);
  EXPECT_GT(Coverage(atlas.Texture(), atlas.Get(face, h, 20)), 0);
}

}  // namespace
}  // namespace platform
