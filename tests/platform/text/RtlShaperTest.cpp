// The right-to-left shaper against hand-derived presentation forms in display order.
#include <gtest/gtest.h>

#include "platform/text/RtlShaper.h"
#include "platform/text/Utf8.h"

namespace platform {
namespace {

struct RtlCase {
  const char* name;
  const char* logical;
  bool vowels;
  bool hinduDigits;
  std::u32string display;  // expected code points, left to right
};

void PrintTo(const RtlCase& c, std::ostream* os) { *os << c.name; }

std::string Hex(std::u32string_view s) {
  std::string out;
  char buffer[12];
  for (char32_t c : s) {
    std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

class RtlShaperTable : public ::testing::TestWithParam<RtlCase> {};

TEST_P(RtlShaperTable, GivesPresentationFormsInDisplayOrder) {
  const RtlCase& c = GetParam();
  const std::u32string got = Utf8::Decode(RtlShaper::Shape(c.logical, c.vowels, c.hinduDigits));
  EXPECT_EQ(Hex(got), Hex(c.display)) << c.name;
  // The mapped form draws the same, and every logical code point lands on a drawn one.
  const std::u32string logical = Utf8::Decode(c.logical);
  const RtlDisplayText mapped = RtlShaper::ShapeMapped(logical, c.vowels, c.hinduDigits);
  EXPECT_EQ(Hex(mapped.display), Hex(c.display));
  ASSERT_EQ(mapped.displayIndex.size(), logical.size());
  ASSERT_EQ(mapped.rightToLeft.size(), logical.size());
  for (uint32_t d : mapped.displayIndex) EXPECT_LT(d, mapped.display.size());
}

// Forms: initial/medial/final/isolated from the Arabic Presentation Forms blocks.
INSTANTIATE_TEST_SUITE_P(
    Words, RtlShaperTable,
    ::testing::Values(
        // meem-initial, hah-medial, meem-medial, dal-final, reversed for display.
        RtlCase{"connected", "محمد", true, false, U"\uFEAA\uFEE4\uFEA4\uFEE3"},
        // alef, reh, dal, waw never join to the next letter: all isolated.
        RtlCase{"isolated", "اردو", true, false, U"\uFEED\uFEA9\uFEAD\uFE8D"},
        // seen-initial then lam+alef as the final lam-alef ligature, then meem isolated.
        RtlCase{"lam-alef joined", "سلام", true, false, U"\uFEE1\uFEFC\uFEB3"},
        RtlCase{"lam-alef isolated", "لا", true, false, U"\uFEFB"},
        RtlCase{"lam-alef with hamza", "لأن", true, false, U"\uFEE5\uFEF7"},
        // Urdu letters come from Forms-A: peh, keheh, heh goal, yeh barree.
        RtlCase{"urdu pakistan", "پاکستان", true, false, U"\uFEE5\uFE8E\uFE98\uFEB4\uFB90\uFE8E\uFB58"},
        RtlCase{"urdu hai", "ہے", true, false, U"\uFBAF\uFBA8"},
        // Vowel marks follow their letter in display order, or are removed.
        RtlCase{"vowels kept", "بِسْمِ", true, false, U"\uFEE2\u0650\uFEB4\u0652\uFE91\u0650"},
        RtlCase{"vowels removed", "بِسْمِ", false, false, U"\uFEE2\uFEB4\uFE91"},
        // Digits keep their left-to-right order inside the right-to-left line.
        RtlCase{"western digits", "العربية 2024", true, false,
                U"2024 \uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"},
        RtlCase{"hindu digits", "العربية 2024", true, true,
                U"\u0662\u0660\u0662\u0664 \uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"},
        // Latin inside Arabic stays in reading order; brackets are mirrored.
        RtlCase{"mixed with latin", "مرحبا (1) abc", true, false, U"abc (1) \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        RtlCase{"mirrored brackets", "(مرحبا)", true, false, U"(\uFE8E\uFE92\uFEA3\uFEAE\uFEE3)"},
        // Each line is shaped on its own and joined with the platform line break.
        RtlCase{"two lines", "سلام\nلا", true, false, U"\uFEE1\uFEFC\uFEB3\n\uFEFB"},
        RtlCase{"crlf becomes lf", "سلام\r\nلا", true, false, U"\uFEE1\uFEFC\uFEB3\n\uFEFB"}),
    [](const ::testing::TestParamInfo<RtlCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(RtlShaper, TextWithoutArabicLettersComesBackUnchanged) {
  for (const char* text : {"Hello, world (1) 2024", "Привет\r\nмир", "日本語", "", "12 + 3"}) {
    EXPECT_EQ(RtlShaper::Shape(text, true, true), text);
    EXPECT_EQ(RtlShaper::ShapeForArabic(text), text);
  }
}

struct MapCase {
  const char* name;
  std::u32string logical;
  bool vowels;
  std::vector<uint32_t> displayIndex;
  std::vector<bool> rightToLeft;
};

TEST(RtlShaper, MapsEachLogicalCodePointToWhereItIsDrawn) {
  const std::vector<MapCase> cases = {
      // Display: meem, lam-alef, seen; the alef shares the ligature drawn for its lam.
      {"lam-alef", U"\u0633\u0644\u0627\u0645", true, {2, 1, 1, 0}, {true, true, true, true}},
      // Removed vowel marks share their letter's place.
      {"vowels removed",
       U"\u0628\u0650\u0633\u0652\u0645\u0650",
       false,
       {2, 2, 1, 1, 0, 0},
       std::vector<bool>(6, true)},
      // "ab 12" after an Arabic word reads left to right, left of the word on screen.
      {"mixed",
       U"\u0644\u0643 ab 12",
       true,
       {7, 6, 5, 0, 1, 2, 3, 4},
       {true, true, true, false, false, false, false, false}},
      // The '\r' of a "\r\n" shares the line break.
      {"crlf", U"\u0644\r\nab", true, {0, 1, 1, 2, 3}, {true, true, true, false, false}},
      // A '\r' ending the text is not drawn: it maps to the end.
      {"trailing cr", U"\u0644\r", true, {0, 1}, {true, true}},
      // Without Arabic letters the text maps to itself.
      {"latin", U"ab c", true, {0, 1, 2, 3}, {false, false, false, false}},
  };
  for (const MapCase& c : cases) {
    const RtlDisplayText mapped = RtlShaper::ShapeMapped(c.logical, c.vowels, false);
    EXPECT_EQ(mapped.displayIndex, c.displayIndex) << c.name;
    EXPECT_EQ(mapped.rightToLeft, c.rightToLeft) << c.name;
  }
}

TEST(RtlShaper, ShapeForArabicDropsVowelsAndUsesHinduDigits) {
  EXPECT_EQ(RtlShaper::ShapeForArabic("بِسْمِ 12"), RtlShaper::Shape("بِسْمِ 12", false, true));
  EXPECT_EQ(Utf8::Decode(RtlShaper::ShapeForArabic("بِ 12")), U"\u0661\u0662 \uFE8F");
}

TEST(RtlShaper, FixIsTheSameService) {
  EXPECT_EQ(RtlShaper::Fix("سلام 5", true, false), RtlShaper::Shape("سلام 5", true, false));
}

TEST(RtlShaper, DetectsArabicLettersButNotDigitsOrMarksAlone) {
  EXPECT_TRUE(RtlShaper::HasArabicLetters(U"abc \u0628"));
  EXPECT_TRUE(RtlShaper::HasArabicLetters(U"\uFEFB"));  // an already-shaped text
  EXPECT_FALSE(RtlShaper::HasArabicLetters(U"\u0661\u0662"));
  EXPECT_FALSE(RtlShaper::HasArabicLetters(U"hello"));
}

TEST(RtlShaper, MalformedUtf8DoesNotStopShaping) {
  const std::string text = std::string("\xD8") + "سلام";  // a truncated sequence first
  const std::u32string got = Utf8::Decode(RtlShaper::Shape(text, true, false));
  EXPECT_EQ(got, U"\uFEE1\uFEFC\uFEB3\uFFFD");
}

}  // namespace
}  // namespace platform
