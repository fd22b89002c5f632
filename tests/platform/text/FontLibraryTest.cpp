// Fonts found by family, the six language slots, the fallback chain and the Arabic
// font's coverage of every presentation form the shaper emits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/base/LogCapture.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/Utf8.h"

namespace platform {
namespace {

std::string SourceDir() { return TIDECROSS_SOURCE_DIR; }

std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = std::string(TIDECROSS_TEST_BINARY_DIR) + "/" + name;
  std::ofstream(path) << content;
  return path;
}

class FontLibraryTest : public ::testing::Test {
 protected:
  FontLibrary& library = FontLibrary::Shared();
};

TEST_F(FontLibraryTest, EverySlotOfTheFontsFileIsInstalled) {
  FontLibrary fresh;
  ASSERT_TRUE(fresh.LoadConfig(SourceDir() + "/content/fonts.json"));
  for (FontSlot slot : {FontSlot::Default, FontSlot::Arabic, FontSlot::Japan, FontSlot::Chinese,
                        FontSlot::Russian, FontSlot::Hindi}) {
    const std::string& family = fresh.SlotFamily(slot);
    const FontFace* face = fresh.FindFace(family);
    ASSERT_NE(face, nullptr) << FontLibrary::SlotName(slot) << " -> " << family;
    EXPECT_EQ(fresh.Slot(slot).Primary(), face);
  }
  for (const std::string& family : fresh.FallbackFamilies())
    EXPECT_NE(fresh.FindFace(family), nullptr) << family;
}

TEST_F(FontLibraryTest, SlotsDrawTheirLanguages) {
  struct Case {
    FontSlot slot;
    char32_t sample;
  };
  const Case cases[] = {{FontSlot::Default, U'g'},     {FontSlot::Russian, U'\u0416'},
                        {FontSlot::Arabic, U'\uFEFB'}, {FontSlot::Hindi, U'\u0915'},
                        {FontSlot::Japan, U'\u3042'},  {FontSlot::Chinese, U'\u4E2D'}};
  for (const Case& c : cases)
    EXPECT_TRUE(library.Slot(c.slot).Primary()->HasGlyph(c.sample)) << FontLibrary::SlotName(c.slot);
}

// Runs every Arabic-block letter through the shaper alone, first, in the middle and
// last (and after lam), and checks the Arabic font has each presentation form it emits:
// a font without them (a Nastaliq face, say) would show boxes.
TEST_F(FontLibraryTest, ArabicFontHasEveryPresentationFormTheShaperEmits) {
  const FontFace* arabic = library.Slot(FontSlot::Arabic).Primary();
  ASSERT_NE(arabic, nullptr);
  std::set<char32_t> emitted;
  for (char32_t c = 0x0620; c <= 0x06FF; ++c) {
    if (!RtlShaper::HasArabicLetters(std::u32string(1, c))) continue;
    const std::u32string contexts[] = {{c}, {c, 0x0628}, {0x0628, c, 0x0628}, {0x0628, c}, {0x0644, c}};
    for (const std::u32string& context : contexts)
      for (char32_t out : Utf8::Decode(RtlShaper::Shape(Utf8::Encode(context), true, false)))
        if (out >= 0xFB50 && out <= 0xFEFC) emitted.insert(out);
  }
  EXPECT_GT(emitted.size(), 200u);  // every basic letter in its forms, the lam-alefs, the Urdu letters
  EXPECT_TRUE(emitted.count(0xFEFB) && emitted.count(0xFB8B) &&
              emitted.count(0xFBAF));  // lam-alef, jeh, yeh barree
  for (char32_t form : emitted)
    EXPECT_TRUE(arabic->HasGlyph(form)) << std::hex << static_cast<unsigned>(form);
}

TEST_F(FontLibraryTest, NastaliqFamilyLacksThePresentationForms) {
  // Why Urdu shares the Naskh family: this check fails for the Nastaliq face.
  const FontFace* nastaliq = library.FindFace("Noto Nastaliq Urdu");
  ASSERT_NE(nastaliq, nullptr);
  EXPECT_FALSE(nastaliq->HasGlyph(0xFEFB));
  EXPECT_FALSE(nastaliq->HasGlyph(0xFB58));
}

TEST_F(FontLibraryTest, MissingFamilyFallsBackToDefaultWithOneWarning) {
  LogCapture capture;
  const Font& first = library.Family("No Such Family Sans");
  const Font& again = library.Family("No Such Family Sans");
  library.Family("No Such Family Sans", FontWeight::Bold);
  EXPECT_EQ(&first, &again);
  ASSERT_NE(first.Primary(), nullptr);
  EXPECT_EQ(first.Primary(), library.Slot(FontSlot::Default).Primary());
  EXPECT_TRUE(first.Primary()->HasGlyph(U'A'));
  EXPECT_EQ(capture.Count("No Such Family Sans"), 1);
}

TEST_F(FontLibraryTest, FallbackChainFindsGlyphsThePrimaryLacks) {
  const Font& latin = library.Slot(FontSlot::Default);
  ASSERT_FALSE(latin.Primary()->HasGlyph(U'\u4E2D'));
  const FontFace* cjk = latin.FaceFor(U'\u4E2D');
  ASSERT_NE(cjk, latin.Primary());
  EXPECT_TRUE(cjk->HasGlyph(U'\u4E2D'));
  EXPECT_TRUE(latin.FaceFor(U'\uFEFB')->HasGlyph(U'\uFEFB'));
  // Nothing in the chain draws a private-use character: the primary's box stands in.
  EXPECT_EQ(latin.FaceFor(U'\uE000'), latin.Primary());
}

TEST(FontLibraryConfig, DamagedOrMissingFileKeepsBuiltInFamilies) {
  const std::string cases[] = {"{not json", "[]", "{\"slots\": 3}"};
  for (const std::string& content : cases) {
    FontLibrary lib;
    LogCapture capture;
    EXPECT_FALSE(lib.LoadConfig(WriteTemp("fonts_bad.json", content))) << content;
    EXPECT_TRUE(capture.Contains("damaged")) << content;
    EXPECT_EQ(lib.SlotFamily(FontSlot::Arabic), "Noto Naskh Arabic");
  }
  FontLibrary lib;
  EXPECT_FALSE(lib.LoadConfig(std::string(TIDECROSS_TEST_BINARY_DIR) + "/no_such_fonts.json"));
  EXPECT_EQ(lib.SlotFamily(FontSlot::Hindi), "Noto Sans Devanagari");
}

TEST(FontLibraryConfig, ReadsSlotsAndIgnoresUnknownOnes) {
  FontLibrary lib;
  LogCapture capture;
  ASSERT_TRUE(lib.LoadConfig(
      WriteTemp("fonts_ok.json",
                R"({"slots": {"Russian": "DejaVu Sans", "Klingon": "X"}, "fallback": ["DejaVu Sans"]})")));
  EXPECT_EQ(lib.SlotFamily(FontSlot::Russian), "DejaVu Sans");
  EXPECT_EQ(lib.SlotFamily(FontSlot::Default), "Noto Sans");
  EXPECT_TRUE(capture.Contains("Klingon"));
  EXPECT_EQ(lib.FallbackFamilies(), std::vector<std::string>{"DejaVu Sans"});
}

}  // namespace
}  // namespace platform
