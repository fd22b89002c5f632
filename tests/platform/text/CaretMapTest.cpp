// Carets, clicks and selection bands for text edited in logical order and drawn in
// display order.
#include <gtest/gtest.h>

#include "platform/text/CaretMap.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"

namespace platform {
namespace {

// Lays out what an editor draws for a logical text, keeping both for the map.
struct Edited {
  explicit Edited(std::u32string_view logical, TextLayoutOptions options = {.pixelSize = 24.0f})
      : shown(RtlShaper::ShapeMapped(logical, true, false)),
        layout(TextLayout::Layout(FontLibrary::Shared().Slot(FontSlot::Default), shown.display, options)),
        carets(shown, layout) {}
  float X(uint32_t index) const { return carets.CaretPosition(index).x; }

  RtlDisplayText shown;
  TextLayoutResult layout;
  CaretMap carets;
};

// Carets over [first, last] logical positions move one way on screen.
struct CaretRun {
  uint32_t first, last;
  int direction;  // +1: rightwards, -1: leftwards
};

struct CaretCase {
  const char* name;
  std::u32string text;
  std::vector<CaretRun> runs;
};

const std::vector<CaretCase>& Cases() {
  static const std::vector<CaretCase> cases = {
      {"latin", U"Room 2", {{0, 6, +1}}},
      {"arabic", U"\u0645\u0631\u062D\u0628\u0627", {{0, 5, -1}}},
      // The alef of lam-alef has its share of the ligature: a caret between the two.
      {"lam-alef", U"\u0633\u0644\u0627\u0645", {{0, 4, -1}}},
      // Letters with vowel marks: carets inside each letter's cluster.
      {"vowel marks", U"\u0628\u0650\u0633\u0652\u0645\u0650", {{0, 6, -1}}},
      // "مرحبا Room 2": the Arabic word reads leftwards from the right end, then the caret
      // jumps to the Latin run's left end, which reads rightwards.
      {"mixed", U"\u0645\u0631\u062D\u0628\u0627 Room 2", {{0, 6, -1}, {7, 12, +1}}},
      {"latin then arabic", U"Go \u0645\u0631\u062D\u0628\u0627", {{0, 3, +1}, {4, 8, -1}}},
  };
  return cases;
}

TEST(CaretMap, CaretsAreMonotonicWithinARunAndJumpBetweenRuns) {
  for (const CaretCase& c : Cases()) {
    const Edited e(c.text);
    ASSERT_EQ(e.carets.Length(), c.text.size()) << c.name;
    for (const CaretRun& run : c.runs)
      for (uint32_t i = run.first; i < run.last; ++i)
        EXPECT_GT((e.X(i + 1) - e.X(i)) * static_cast<float>(run.direction), 0.5f) << c.name << " at " << i;
    for (size_t r = 1; r < c.runs.size(); ++r) {
      // Across a direction change the caret leaves the run's end for the next run's start.
      const uint32_t end = c.runs[r - 1].last, start = c.runs[r].first;
      EXPECT_GT(std::abs(e.X(start) - e.X(end)), e.layout.size.x * 0.2f) << c.name;
    }
    // Every caret lies on the drawn line.
    for (uint32_t i = 0; i <= e.carets.Length(); ++i) {
      EXPECT_GE(e.X(i), -0.01f) << c.name;
      EXPECT_LE(e.X(i), e.layout.size.x + 0.01f) << c.name;
      EXPECT_EQ(e.carets.CaretPosition(i).y, e.layout.lines[0].baseline);
    }
  }
}

TEST(CaretMap, ARightToLeftTextStartsAtTheRightEnd) {
  const Edited arabic(U"\u0645\u0631\u062D\u0628\u0627");
  EXPECT_FLOAT_EQ(arabic.X(0), arabic.layout.size.x);
  EXPECT_FLOAT_EQ(arabic.X(5), 0.0f);
  const Edited latin(U"Room");
  EXPECT_FLOAT_EQ(latin.X(0), 0.0f);
  EXPECT_FLOAT_EQ(latin.X(4), latin.layout.size.x);
}

TEST(CaretMap, ClickingACaretGivesItsPositionBack) {
  for (const CaretCase& c : Cases()) {
    const Edited e(c.text);
    for (uint32_t i = 0; i <= e.carets.Length(); ++i) {
      const glm::vec2 at = e.carets.CaretPosition(i) + glm::vec2(0.4f, -6.0f);
      const uint32_t got = e.carets.IndexAt(at);
      // Two positions can share a place at a direction change; then either is right.
      EXPECT_NEAR(e.X(got), e.X(i), 0.01f) << c.name << " at " << i;
      bool shared = false;
      for (uint32_t j = 0; j <= e.carets.Length(); ++j)
        shared = shared || (j != i && std::abs(e.X(j) - e.X(i)) < 1.0f);
      if (!shared) {
        EXPECT_EQ(got, i) << c.name;
      }
    }
  }
}

TEST(CaretMap, ClicksPickTheNearestBoundary) {
  const Edited e(U"\u0645\u0631\u062D\u0628\u0627 Room 2");
  const float y = e.layout.lines[0].baseline - 4.0f;
  EXPECT_EQ(e.carets.IndexAt({e.layout.size.x + 50.0f, y}), 0u);  // past the right end: the start
  EXPECT_EQ(e.carets.IndexAt({-50.0f, y}), 6u);                   // the left end: before "Room"
  // A little left of the middle between two carets goes to the left one.
  const float mid = (e.X(8) + e.X(9)) * 0.5f;
  EXPECT_EQ(e.carets.IndexAt({mid - 0.5f, y}), 8u);
  EXPECT_EQ(e.carets.IndexAt({mid + 0.5f, y}), 9u);
}

TEST(CaretMap, ASelectionAcrossADirectionChangeSplitsOnScreen) {
  const Edited e(U"\u0645\u0631\u062D\u0628\u0627 Room 2");
  // The last two Arabic letters, the space and "Ro": "Ro" at the left end of the line,
  // the letters and the space right of "Room 2".
  const std::vector<CaretMap::Band> bands = e.carets.Bands(3, 8);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_NEAR(bands[0].x0, 0.0f, 0.01f);
  EXPECT_NEAR(bands[0].x1, e.X(8), 0.01f);
  EXPECT_NEAR(bands[1].x0, e.X(12), 0.01f);
  EXPECT_NEAR(bands[1].x1, e.X(3), 0.01f);
  // Within one run a selection is one band between its carets.
  const std::vector<CaretMap::Band> word = e.carets.Bands(1, 4);
  ASSERT_EQ(word.size(), 1u);
  EXPECT_NEAR(word[0].x0, e.X(4), 0.01f);
  EXPECT_NEAR(word[0].x1, e.X(1), 0.01f);
  EXPECT_TRUE(e.carets.Bands(2, 2).empty());
}

TEST(CaretMap, LinesAndEmptyTexts) {
  const Edited e(U"\u0633\u0644\u0627\u0645\nab\n");
  ASSERT_EQ(e.layout.lines.size(), 3u);
  // Before the break: the left end of the Arabic line; after it: the start of "ab".
  EXPECT_EQ(e.carets.CaretPosition(4).y, e.layout.lines[0].baseline);
  EXPECT_NEAR(e.X(4), 0.0f, 0.01f);
  EXPECT_EQ(e.carets.CaretPosition(5).y, e.layout.lines[1].baseline);
  EXPECT_NEAR(e.X(5), 0.0f, 0.01f);
  EXPECT_EQ(e.carets.CaretPosition(8).y, e.layout.lines[2].baseline);  // the empty last line
  EXPECT_EQ(e.carets.IndexAt({500.0f, e.layout.lines[1].baseline}), 7u);
  EXPECT_EQ(e.carets.IndexAt({0.0f, e.layout.lines[2].baseline + 2.0f}), 8u);

  const Edited empty(U"");
  EXPECT_EQ(empty.carets.Length(), 0u);
  EXPECT_EQ(empty.carets.CaretPosition(0), empty.layout.CaretPosition(0));
  EXPECT_EQ(empty.carets.IndexAt({40.0f, 10.0f}), 0u);
  EXPECT_TRUE(empty.carets.Bands(0, 1).empty());
}

TEST(CaretMap, FollowsAlignmentAndWrapping) {
  const TextLayoutOptions centred{.pixelSize = 24.0f, .boxWidth = 600.0f, .align = TextAlign::Center};
  const Edited e(U"\u0645\u0631\u062D\u0628\u0627", centred);
  const float left = e.layout.lines[0].left;
  EXPECT_GT(left, 100.0f);
  EXPECT_NEAR(e.X(5), left, 0.01f);
  EXPECT_NEAR(e.X(0), left + e.layout.lines[0].width, 0.01f);
}

}  // namespace
}  // namespace platform
