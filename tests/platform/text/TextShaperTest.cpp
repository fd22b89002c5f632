// HarfBuzz shaping through the fallback chain: forced left-to-right order for
// pre-shaped right-to-left text, Devanagari conjuncts, Latin kerning.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/TextShaper.h"
#include "platform/text/Utf8.h"

namespace platform {
namespace {

// Shapes text with fonts from the shared library and inspects the glyphs' ids, faces, advances and
// clusters. A cluster is the index of the source code point, so rising clusters mean the stored
// order was kept. The Arabic tests first run RtlShaper, which already puts the text in display
// order, and then check that TextShaper leaves that order alone. Width adds up advances for the
// kerning test.
float Width(const std::vector<ShapedGlyph>& glyphs) {
  float w = 0.0f;
  for (const ShapedGlyph& g : glyphs) w += g.advance;
  return w;
}

TEST(TextShaper, PreShapedArabicKeepsItsCodePointOrder) {
  const Font& arabic = FontLibrary::Shared().Slot(FontSlot::Arabic);
  const std::u32string shaped = Utf8::Decode(RtlShaper::Shape("پاکستان زندہ باد", true, false));
  const std::vector<ShapedGlyph> glyphs = TextShaper::Shape(arabic, shaped);
  // The letters are already presentation forms, so shaping must neither merge nor split them: one
  // glyph for one code point.
  ASSERT_EQ(glyphs.size(), shaped.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].cluster, i);  // left to right exactly as stored
    EXPECT_EQ(glyphs[i].glyph, FT_Get_Char_Index(glyphs[i].face->Raster(), shaped[i])) << i;
  }
}

TEST(TextShaper, HarfBuzzLeftToItsGuessWouldReverseTheSameText) {
  // The fault the forced direction prevents: guessing gives right to left.
  const Font& arabic = FontLibrary::Shared().Slot(FontSlot::Arabic);
  const std::u32string shaped = Utf8::Decode(RtlShaper::Shape("سلام", true, false));
  hb_buffer_t* buffer = hb_buffer_create();
  // An item length of -1 takes the text to its end, and the clusters become indices into the
  // array.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(shaped.data()),
                      static_cast<int>(shaped.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  EXPECT_EQ(hb_buffer_get_direction(buffer), HB_DIRECTION_RTL);
  hb_shape(arabic.Primary()->Shaping(), buffer, nullptr, 0);
  unsigned count = 0;
  hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  ASSERT_EQ(count, 3u);
  // Lam and alef are already one ligature, so four letters have become three code points. HarfBuzz
  // returns right-to-left glyphs in visual order, which puts the last cluster, 2, first.
  EXPECT_EQ(infos[0].cluster, 2u);
  // The glyph infos belong to the buffer, so they are read before it is destroyed.
  hb_buffer_destroy(buffer);
  EXPECT_EQ(TextShaper::Shape(arabic, shaped).front().cluster, 0u);
}

TEST(TextShaper, HindiConjunctsBecomeSingleGlyphs) {
  const Font& hindi = FontLibrary::Shared().Slot(FontSlot::Hindi);
  struct Case {
    std::u32string word;
    size_t glyphs;
  };
  // क्ष and त्र are one glyph each; the i-matra moves before त्र: क्ष ि त्र य.
  const Case cases[] = {{U"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", 4},
                        {U"\u0915\u094D\u0937", 1},
                        {U"\u0928\u092E\u0938\u094D\u0924\u0947", 5}};  // नमस्ते: न म स् ते + e-matra above
  for (const Case& c : cases) {
    const std::vector<ShapedGlyph> glyphs = TextShaper::Shape(hindi, c.word);
    EXPECT_EQ(glyphs.size(), c.glyphs) << Utf8::Encode(c.word);
    // Glyph 0 is the missing-glyph box; without this check a right count could be made up of
    // boxes.
    for (const ShapedGlyph& g : glyphs) EXPECT_NE(g.glyph, 0u) << Utf8::Encode(c.word);
  }
  const FT_Face ft = hindi.Primary()->Raster();
  // A count of one could also come from the bare first letter, so the conjunct's glyph must differ
  // from that letter's own.
  EXPECT_NE(TextShaper::Shape(hindi, U"\u0915\u094D\u0937")[0].glyph, FT_Get_Char_Index(ft, 0x0915));
}

TEST(TextShaper, LatinPairsAreKerned) {
  const Font& latin = FontLibrary::Shared().Slot(FontSlot::Default);
  const float pair = Width(TextShaper::Shape(latin, U"AV"));
  const float apart = Width(TextShaper::Shape(latin, U"A")) + Width(TextShaper::Shape(latin, U"V"));
  // Single letters have no neighbour to kern with, so their summed advances are the unkerned
  // width; the margin keeps float rounding from passing as kerning.
  EXPECT_LT(pair, apart - 0.01f);
}

TEST(TextShaper, MissingGlyphsComeFromTheFallbackFace) {
  const Font& latin = FontLibrary::Shared().Slot(FontSlot::Default);
  const std::vector<ShapedGlyph> glyphs = TextShaper::Shape(latin, U"Go \u65E5\u672C!");
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_EQ(glyphs[0].face, latin.Primary());
  // Index 3 is the first of the two CJK characters, after two letters and a space.
  EXPECT_NE(glyphs[3].face, latin.Primary());
  EXPECT_TRUE(glyphs[3].face->HasGlyph(0x65E5));
  for (const ShapedGlyph& g : glyphs) EXPECT_NE(g.glyph, 0u);  // no missing-glyph boxes
  // Clusters count through the whole text, even where the face changes, and do not restart at 0
  // for the fallback part.
  for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_GT(glyphs[i].cluster, glyphs[i - 1].cluster);
}

TEST(TextShaper, EmptyTextAndNoFontGiveNoGlyphs) {
  EXPECT_TRUE(TextShaper::Shape(FontLibrary::Shared().Slot(FontSlot::Default), U"").empty());
  // A font with an empty face list has nothing to shape with, and the result is empty, not an
  // error.
  EXPECT_TRUE(TextShaper::Shape(Font("none", {}), U"abc").empty());
}

}  // namespace
}  // namespace platform
