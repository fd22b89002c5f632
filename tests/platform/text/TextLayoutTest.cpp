// Line breaking, wrapping, alignment and caret positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"

namespace platform {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  const Font& font = FontLibrary::Shared().Slot(FontSlot::Default);

  // Cuts the source text by each line's half-open cluster range, which indexes code points of the
  // input. Comparing the pieces shows which line owns the spaces and breaks.
  std::vector<std::u32string> Lines(std::u32string_view text, const TextLayoutOptions& options) {
    const TextLayoutResult layout = TextLayout::Layout(font, text, options);
    std::vector<std::u32string> lines;
    for (const TextLine& line : layout.lines)
      lines.emplace_back(text.substr(line.firstCluster, line.endCluster - line.firstCluster));
    return lines;
  }
  // Natural width with no box and no wrapping. The size must match the 20 pixels used by the tests
  // that build boxes from it.
  float WidthOf(std::u32string_view text) {
    return TextLayout::Layout(font, text, {.pixelSize = 20.0f}).size.x;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  const float two = WidthOf(U"Rising water");
  // Two pixels of slack let "Rising water" fit without leaving room for "floods". The space at
  // each break stays with the line before it, so the pieces still add up to the source.
  TextLayoutOptions options{.pixelSize = 20.0f, .boxWidth = two + 2.0f, .wrap = true};
  const auto lines = Lines(U"Rising water floods the road", options);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], U"Rising water ");
  EXPECT_EQ(lines[1], U"floods the ");
  EXPECT_EQ(lines[2], U"road");
  const TextLayoutResult layout = TextLayout::Layout(font, U"Rising water floods the road", options);
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, options.boxWidth);
  EXPECT_NEAR(layout.lines[1].baseline - layout.lines[0].baseline, layout.lineHeight, 0.01f);
}

TEST_F(TextLayoutTest, NoWrapKeepsOneLineAndHardBreaksAlwaysBreak) {
  // A box width alone does not break lines; wrap has to be set as well.
  EXPECT_EQ(Lines(U"Rising water floods the road", {.pixelSize = 20.0f, .boxWidth = 30.0f}).size(), 1u);
  // The break character belongs to neither line: the ranges are 0 to 3, 4 to 4 and 5 to 8, so two
  // breaks in a row give an empty line.
  const auto lines = Lines(U"one\n\ntwo", {.pixelSize = 20.0f});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], U"one");
  EXPECT_EQ(lines[1], U"");
  EXPECT_EQ(lines[2], U"two");
}

TEST_F(TextLayoutTest, OverlongWordBreaksInsideAndCjkBreaksBetweenCharacters) {
  const auto word = Lines(U"Supercalifragilistic", {.pixelSize = 20.0f, .boxWidth = 60.0f, .wrap = true});
  ASSERT_GT(word.size(), 2u);
  std::u32string joined;
  for (const auto& line : word) {
    // An empty piece would mean the breaker made no progress inside the word.
    EXPECT_FALSE(line.empty());
    joined += line;
  }
  EXPECT_EQ(joined, U"Supercalifragilistic");
  const auto cjk = Lines(U"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u3002",
                         {.pixelSize = 20.0f, .boxWidth = 45.0f, .wrap = true});
  // Two full-width characters of about 20 pixels fit in 45. Splitting seven evenly would give 2,
  // 2, 2, 1 with the full stop alone, so the character before it moves down too and the lines hold
  // 2, 2, 1, 2.
  ASSERT_EQ(cjk.size(), 4u);
  EXPECT_EQ(cjk[0], U"\u65E5\u672C");
  EXPECT_EQ(cjk[3], U"\u7AE0\u3002");  // the full stop never starts a line
}

TEST_F(TextLayoutTest, RightToLeftTextWrapsFromItsRightEndKeepingTheReadingOrder) {
  // "The water rises while you drive": shaped, its first words sit at the right end.
  const Font& naskh = FontLibrary::Shared().Slot(FontSlot::Arabic);
  const auto shaped = [](const char* logical) { return Utf8::Decode(RtlShaper::Shape(logical, true, true)); };
  const std::u32string sentence = shaped("يرتفع الماء أثناء القيادة");
  const auto width = [&](const char* logical) {
    return TextLayout::Layout(naskh, shaped(logical), {.pixelSize = 20.0f}).size.x;
  };
  // The wider half sets the box, so both halves fit whichever one the font draws longer.
  const float half = std::max(width("يرتفع الماء"), width("أثناء القيادة"));
  // Precondition for the expected break: if three words fitted, the first line would not end after
  // the second.
  ASSERT_LT(half + 2.0f, width("يرتفع الماء أثناء"));
  TextLayoutOptions options{.pixelSize = 20.0f, .boxWidth = half + 2.0f, .wrap = true};
  options.align = TextAlign::Right;
  options.rightToLeft = true;
  const TextLayoutResult layout = TextLayout::Layout(naskh, sentence, options);
  ASSERT_EQ(layout.lines.size(), 2u);
  const auto text = [&](const TextLine& line) {
    return sentence.substr(line.firstCluster, line.endCluster - line.firstCluster);
  };
  EXPECT_EQ(text(layout.lines[0]), shaped("يرتفع الماء"));
  // In display order the second half comes first in the string, so the space at the break sits at
  // the right end of this line's range, not at the start of the first line's.
  EXPECT_EQ(text(layout.lines[1]), shaped("أثناء القيادة") + U" ");
  for (const TextLine& line : layout.lines) {
    EXPECT_LE(line.width, options.boxWidth);
    // Counting that space in the width would push the second line's words away from the right
    // edge.
    EXPECT_NEAR(line.left + line.width, std::round(options.boxWidth), 1.0f)
        << "right-aligned without the space";
  }
  options.rightToLeft = false;  // read as left-to-right text the same glyphs wrap the other way
  // Cluster 0 is the leftmost glyph, which is the end of the sentence, so the flag alone decides
  // which end fills the first line.
  EXPECT_EQ(TextLayout::Layout(naskh, sentence, options).lines[0].firstCluster, 0u);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  const float w = WidthOf(U"Go");
  struct Case {
    TextAlign align;
    float left;
  };
  // The expected offsets come from the measured width; if w were 24, they would be 0, 88 and 176.
  for (const Case& c : {Case{TextAlign::Left, 0.0f}, Case{TextAlign::Center, (200.0f - w) / 2},
                        Case{TextAlign::Right, 200.0f - w}}) {
    const TextLayoutResult layout =
        TextLayout::Layout(font, U"Go", {.pixelSize = 20.0f, .boxWidth = 200.0f, .align = c.align});
    EXPECT_NEAR(layout.lines[0].left, c.left, 1.0f);
    // Checks the glyph as well, since an offset recorded on the line but not applied to its glyphs
    // would draw in the wrong place.
    EXPECT_NEAR(layout.glyphs[0].origin.x, c.left, 2.0f);
  }
}

TEST_F(TextLayoutTest, CaretPositionsAndHitTestingAgree) {
  const std::u32string text = U"Tide\ncross";
  const TextLayoutResult layout = TextLayout::Layout(font, text, {.pixelSize = 20.0f});
  // Starts below zero so that the caret at x = 0 passes the strict comparison.
  float lastX = -1.0f;
  // Index 4 is the position after "Tide" and before the break, so it still belongs to the first
  // line; index 5 opens the second.
  for (uint32_t i = 0; i <= 4; ++i) {
    const glm::vec2 caret = layout.CaretPosition(i);
    EXPECT_GT(caret.x, lastX);
    EXPECT_EQ(caret.y, layout.lines[0].baseline);
    lastX = caret.x;
    EXPECT_EQ(layout.IndexAt({caret.x + 0.5f, caret.y - 5.0f}), i);
  }
  EXPECT_EQ(layout.CaretPosition(5).x, 0.0f);
  EXPECT_EQ(layout.CaretPosition(5).y, layout.lines[1].baseline);
  // A click far right of the last line gives the end of the text: 4 letters, the break and 5
  // letters make 10.
  EXPECT_EQ(layout.IndexAt({1000.0f, layout.lines[1].baseline}), 10u);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(TextLayoutControls, TabsAndCarriageReturnsDrawNoMissingGlyphBoxes) {
  const Font& font = FontLibrary::Shared().Slot(FontSlot::Default);
  const TextLayoutResult layout = TextLayout::Layout(font, U"a\tb\r\nc", {.pixelSize = 20.0f});
  ASSERT_EQ(layout.lines.size(), 2u);
  for (const PlacedGlyph& g : layout.glyphs) EXPECT_NE(g.glyph, 0u) << g.cluster;  // 0 is the box
  // The '\r' at index 3 stays inside the first line's range and only the '\n' at index 4 is left
  // out, so the carriage return must be handled without a visible glyph.
  EXPECT_EQ(layout.lines[0].endCluster, 4u);
}

}  // namespace
}  // namespace platform
