/*
 * Checks how 2D quads are batched into draw commands and how images track identity and edits.
 * Quads go in one after another, and the tests then read the resulting commands, indices and
 * vertices. A change of texture, mode or clip starts a new command.
 */
#include <gtest/gtest.h>

#include "platform/render/DrawList2D.h"
#include "platform/render/Image.h"

namespace platform {
namespace {

TEST(DrawList2D, QuadsWithTheSameStateShareOneCommand) {
  Image atlas(4, 4, PixelFormat::A8);
  DrawList2D list;
  list.AddQuad({0, 0}, {10, 10}, {1, 0, 0, 1});
  list.AddQuad({10, 0}, {20, 10}, {0, 1, 0, 1});
  list.AddQuad({0, 0}, {5, 5}, {1, 1, 1, 1}, &atlas, {0, 0}, {1, 1}, TextureMode::Coverage);
  list.AddQuad({5, 0}, {9, 5}, {1, 1, 1, 1}, &atlas, {0, 0}, {1, 1}, TextureMode::Coverage);
  // Untextured again, but the textured run lies between, so this quad opens a third command
  // instead of rejoining the first.
  list.AddQuad({0, 20}, {5, 25}, {1, 1, 1, 1});

  ASSERT_EQ(list.Commands().size(), 3u);
  EXPECT_EQ(list.Commands()[0].texture, nullptr);
  EXPECT_EQ(list.Commands()[0].indexCount, 12u);
  EXPECT_EQ(list.Commands()[1].texture, &atlas);
  EXPECT_EQ(list.Commands()[1].mode, TextureMode::Coverage);
  EXPECT_EQ(list.Commands()[1].firstIndex, 12u);
  EXPECT_EQ(list.Commands()[2].firstIndex, 24u);
  EXPECT_EQ(list.Vertices().size(), 20u);
  // The second quad's indices point at its own vertices.
  EXPECT_EQ(list.Indices()[6], 4u);
  EXPECT_EQ(list.Vertices()[4].color, Color32(0, 255, 0, 255));
}

TEST(DrawList2D, NestedClipsIntersectAndSplitCommands) {
  DrawList2D list;
  list.PushClip({10, 10, 100, 100});
  list.AddQuad({0, 0}, {1, 1}, {1, 1, 1, 1});
  list.PushClip({50, 0, 100, 30});
  list.AddQuad({0, 0}, {1, 1}, {1, 1, 1, 1});
  list.PushClip({500, 500, 10, 10});  // outside the outer clip: nothing visible
  list.AddQuad({0, 0}, {1, 1}, {1, 1, 1, 1});
  list.PopClip();
  list.PopClip();
  list.AddQuad({0, 0}, {1, 1}, {1, 1, 1, 1});
  list.PopClip();
  list.AddQuad({0, 0}, {1, 1}, {1, 1, 1, 1});

  ASSERT_EQ(list.Commands().size(), 5u);
  EXPECT_EQ(list.Commands()[0].clip, (ClipRect{10, 10, 100, 100}));
  // x spans 10..110 and 50..150 overlap in 50..110, y spans 10..110 and 0..30 in 10..30, giving 60
  // by 20.
  EXPECT_EQ(list.Commands()[1].clip, (ClipRect{50, 10, 60, 20}));
  EXPECT_EQ(list.Commands()[2].clip->width, 0);
  EXPECT_EQ(list.Commands()[3].clip, (ClipRect{10, 10, 100, 100}));
  EXPECT_FALSE(list.Commands()[4].clip.has_value());
}

TEST(Image, CopiesAreDistinctPicturesAndEditsBumpTheVersion) {
  Image a(2, 3, PixelFormat::RGBA8);
  EXPECT_EQ(a.Pixels().size(), 24u);
  const uint64_t before = a.Version();
  // The write goes straight into the pixel bytes, so MarkChanged has to follow it.
  a.Row(1)[0] = 255;
  a.MarkChanged();
  EXPECT_GT(a.Version(), before);
  Image b = a;
  EXPECT_NE(a.Id(), b.Id());
  // Row 1 starts at byte 8: two pixels of four bytes.
  EXPECT_EQ(b.Pixels()[8], 255);
}

}  // namespace
}  // namespace platform
