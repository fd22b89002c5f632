// Canvas scaling from the reference resolution, rect layout and layout groups.
#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"

namespace platform::ui::test {
namespace {

// The width ratio is blended with the height ratio geometrically. At 3840x1080 the two ratios are
// 2 and 1, and a match of 0.5 gives 2^0.5 * 1^0.5 = sqrt(2), where a plain average would give 1.5.
TEST_F(UiTest, ScaleFollowsWidthHeightOrABlend) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.0f}, {{1280, 720}, 0.0f, 2.0f / 3.0f},      {{3840, 1080}, 0.0f, 2.0f},
      {{3840, 1080}, 1.0f, 1.0f}, {{3840, 1080}, 0.5f, std::sqrt(2.0f)}, {{1080, 1920}, 0.0f, 0.5625f}};
  canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // The last case is a portrait screen that expects 1080 / 1920 = 0.5625, the ratio to the
  // landscape reference width. A portrait reference left in place could change that number, so it
  // is cleared first.
  canvas->portraitReferenceResolution = {};
  for (const Case& c : cases) {
    // 0 follows the width, 1 follows the height.
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " m" << c.match;
  }
}

// Position is tested as a fraction of the screen and size as a multiple of the canvas scale,
// because a resize changes both and neither can be compared in fixed pixels.
TEST_F(UiTest, ButtonKeepsItsRelativePlaceWhenTheWindowIsResized) {
  Button* button = UiFactory::CreateButton(*root, "Play", "Play");
  // With no offset and the pivot in the middle, the button's centre lies exactly on the anchor
  // point, so the anchor fractions can be compared with the centre below.
  button->gameObject().GetComponent<RectTransform>()->Place({0.75f, 0.25f}, {300, 80}, {0, 0}, {0.5f, 0.5f});
  for (glm::vec2 screen :
       {glm::vec2(1920, 1080), glm::vec2(1280, 720), glm::vec2(2560, 1600), glm::vec2(1080, 1920)}) {
    // The new size has to be followed by a Build before ScreenRect is read, since the rect and the
    // raycast reflect the last layout.
    Service<UiSystem>().ScreenSize(screen);
    Service<UiSystem>().Build();
    const Rect r = button->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.Center().x / screen.x, 0.75f, 0.002f) << screen.x;
    EXPECT_NEAR(r.Center().y / screen.y, 0.25f, 0.002f) << screen.x;
    // The button is 300 canvas units wide, not 300 pixels: at a scale of 0.5 it would cover 150
    // pixels.
    EXPECT_NEAR(r.size.x, 300.0f * canvas->ScaleFactor(), 0.01f);
    // And the pointer finds it there.
    EXPECT_EQ(Events().Raycast(r.Center()), &button->gameObject());
  }
}

TEST_F(UiTest, RectTransformAnchorsPivotAndOffsets) {
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  };
  // The parent starts away from the origin so that a result which forgets to add the parent's own
  // corner fails.
  const Rect parent{{100, 50}, {400, 200}};
  // Anchors pick points in the parent, sizeDelta is added to the distance between them, and the
  // pivot tells which point of the box sits at the anchored position. Bottom-right: the anchor is
  // (500, 250), the offset moves it to (495, 245), and a pivot of (1, 1) subtracts the full 60x30
  // to give (435, 215). Stretched: the anchors span 400x200, so -20 and -40 leave 380x160, centred
  // with margins of 10 and 20.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {{250, 130}, {100, 40}}},  // centred box
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {{110, 70}, {50, 50}}},          // top-left offset
      {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 30}, {{435, 215}, {60, 30}}},         // bottom-right
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{110, 70}, {380, 160}}},  // stretched, margins
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {{100, 50}, {400, 30}}},         // top bar
  };
  GameObject* go = UiFactory::CreateObject(*root, "Box");
  auto* rt = go->GetComponent<RectTransform>();
  // One object serves all the cases because the five fields that vary are assigned afresh on each
  // pass.
  for (const Case& c : cases) {
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.sizeDelta;
    // Compute takes the parent rect as an argument, so these numbers need no Build and do not
    // depend on the root's size.
    const Rect r = rt->Compute(parent);
    EXPECT_EQ(r.min, c.expected.min);
    EXPECT_EQ(r.size, c.expected.size);
  }
}

TEST_F(UiTest, SafeAreaKeepsContentClearOfInsets) {
  GameObject* bar = UiFactory::CreateObject(*root, "TopBar");
  auto* rt = bar->GetComponent<RectTransform>();
  rt->Stretch();
  rt->useSafeArea = true;
  // The insets run left, top, right, bottom. On the 1920x1080 screen they leave a rect from (90,
  // 40) to (1920 - 0, 1080 - 20); the four values differ so that swapped sides show up.
  Service<UiSystem>().SafeAreaInsets({90.0f, 40.0f, 0.0f, 20.0f});
  Service<UiSystem>().Build();
  EXPECT_EQ(rt->ScreenRect().min, glm::vec2(90.0f, 40.0f));
  EXPECT_EQ(rt->ScreenRect().Max(), glm::vec2(1920.0f, 1060.0f));
}

TEST_F(UiTest, VerticalGroupStacksChildrenWithSpacingAndPadding) {
  GameObject* column = UiFactory::CreateObject(*root, "Column");
  At(column->GetComponent<RectTransform>(), {100, 100}, {500, 800});
  // Padding is left, top, right, bottom. The column starts at (100, 100), so its first child lands
  // at (120, 130), and its width is 500 - 20 - 20 = 460.
  UiFactory::AddColumn(*column, 10.0f, {20, 30, 20, 0});
  Button* a = UiFactory::CreateButton(*column, "A", "A");
  // Sixty wide letters at size 30 do not fit in 460 units, so the text takes at least two lines
  // and its height has to come from wrapping at the column's width.
  Text* t = UiFactory::CreateText(*column, "Long", std::string(60, 'w') + " end");
  t->fontSize = 30.0f;
  Button* b = UiFactory::CreateButton(*column, "B", "B");
  Service<UiSystem>().Build();
  const Rect ra = a->gameObject().GetComponent<RectTransform>()->LayoutRect();
  const Rect rt = t->gameObject().GetComponent<RectTransform>()->LayoutRect();
  // The last button is what proves the text's height was used: its top depends on how far the
  // wrapped text above it reaches.
  const Rect rb = b->gameObject().GetComponent<RectTransform>()->LayoutRect();
  EXPECT_EQ(ra.min, glm::vec2(120, 130));
  EXPECT_EQ(ra.size, glm::vec2(460, 64));  // width forced to the column
  EXPECT_EQ(rt.min.y, ra.Max().y + 10.0f);
  // The text layout is measured in scaled pixels and LayoutRect in canvas units, hence the
  // division by the scale factor. One unit is allowed for rounding.
  EXPECT_GT(rt.size.y,
            2.0f * t->Layout().lineHeight / canvas->ScaleFactor() - 1.0f);  // the wrapped text's height
  EXPECT_EQ(rb.min.y, rt.Max().y + 10.0f);
}

TEST_F(UiTest, HorizontalGroupSharesLeftoverSpaceByFlexibleWeight) {
  GameObject* row = UiFactory::CreateObject(*root, "Row");
  At(row->GetComponent<RectTransform>(), {0, 0}, {1000, 100});
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 20.0f;
  GameObject* fixed = UiFactory::CreateObject(*row, "Fixed");
  // No flexible width is set here, so this child takes no share of the leftover space and stays at
  // 180.
  fixed->AddComponent<LayoutElement>()->preferredWidth = 180.0f;
  GameObject* one = UiFactory::CreateObject(*row, "One");
  auto* e1 = one->AddComponent<LayoutElement>();
  e1->preferredWidth = 100.0f;
  e1->flexibleWidth = 1.0f;
  GameObject* three = UiFactory::CreateObject(*row, "Three");
  auto* e3 = three->AddComponent<LayoutElement>();
  e3->preferredWidth = 100.0f;
  e3->flexibleWidth = 3.0f;
  Service<UiSystem>().Build();
  // 1000 - 380 preferred - 40 spacing = 580 left: 145 and 435.
  EXPECT_FLOAT_EQ(fixed->GetComponent<RectTransform>()->LayoutRect().size.x, 180.0f);
  // 100 preferred plus a quarter of 580, as the weights 1 and 3 add up to 4.
  EXPECT_FLOAT_EQ(one->GetComponent<RectTransform>()->LayoutRect().size.x, 245.0f);
  EXPECT_FLOAT_EQ(three->GetComponent<RectTransform>()->LayoutRect().size.x, 535.0f);
  // 180 + 245 + 535 and two gaps of 20 fill the row to its right edge with nothing left over.
  EXPECT_FLOAT_EQ(three->GetComponent<RectTransform>()->LayoutRect().Max().x, 1000.0f);
  // No height was asked for, so the 100 comes from the row itself.
  EXPECT_FLOAT_EQ(one->GetComponent<RectTransform>()->LayoutRect().size.y, 100.0f);
}

TEST_F(UiTest, GridFillsRowsAndFitterSizesContent) {
  GameObject* grid = UiFactory::CreateObject(*root, "Grid");
  auto* rt = grid->GetComponent<RectTransform>();
  // The height of 10 is far too small on purpose: the 160 expected below can then come only from
  // the fitter.
  At(rt, {0, 0}, {450, 10});
  auto* group = grid->AddComponent<GridLayoutGroup>();
  group->cellSize = {100, 50};
  group->cellSpacing = {10, 5};
  grid->AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 10; ++i) UiFactory::CreateObject(*grid, "Cell" + std::to_string(i));
  Service<UiSystem>().Build();
  // Four cells need 4 * 100 + 3 * 10 = 430 and fit in 450; a fifth would need 540.
  EXPECT_EQ(group->Columns(450.0f), 4);
  // Ten cells in rows of four make rows of 4, 4 and 2, so three rows with two gaps: 160.
  EXPECT_EQ(rt->LayoutRect().size.y, 3 * 50.0f + 2 * 5.0f);
  // Child 5 is the second cell of the second row, one step of 100 + 10 across and 50 + 5 down.
  const Rect sixth = grid->transform().GetChild(5)->gameObject().GetComponent<RectTransform>()->LayoutRect();
  EXPECT_EQ(sixth.min, glm::vec2(110.0f, 55.0f));
}

}  // namespace
}  // namespace platform::ui::test

namespace platform::ui::test {
namespace {

TEST_F(UiTest, WorldCanvasMapsItsPixelsOntoTheObjectsPlane) {
  Canvas* world = UiFactory::CreateCanvas("CarText");
  world->renderMode = CanvasRenderMode::WorldSpace;
  world->worldSize = {512.0f, 128.0f};
  world->unitsPerMetre = 256.0f;  // 2 m by 0.5 m
  world->transform().Position({1.0f, 2.0f, 3.0f});
  UiFactory::CreateText(world->gameObject(), "Label", "TIDE", 80.0f, TextAnchor::MiddleCenter)
      ->gameObject()
      .GetComponent<RectTransform>()
      ->Stretch();
  Service<UiSystem>().Build();
  ASSERT_EQ(Service<UiSystem>().WorldDrawLists().size(), 1u);
  const DrawList2D& list = world->DrawList();
  // This must stop the test on failure, because the optional is dereferenced on the next line.
  ASSERT_TRUE(list.WorldTransform().has_value());
  const glm::mat4& m = *list.WorldTransform();
  const float s = world->ScaleFactor();
  // The w of 1 lets the matrix's translation apply, so a canvas pixel becomes a point in the
  // world, not a direction.
  auto toWorld = [&](glm::vec2 px) { return glm::vec3(m * glm::vec4(px, 0.0f, 1.0f)); };
  // Size is in canvas units while the matrix takes draw-list pixels, so the scale factor is
  // applied before halving.
  const glm::vec3 centre = toWorld(world->Size() * s * 0.5f);
  const glm::vec3 topLeft = toWorld({0.0f, 0.0f});
  EXPECT_NEAR(glm::distance(centre, glm::vec3(1, 2, 3)), 0.0f, 1e-4f);
  EXPECT_NEAR(topLeft.x, 0.0f, 1e-4f);   // one metre left of the centre
  EXPECT_NEAR(topLeft.y, 2.25f, 1e-4f);  // a quarter metre up: pixel y runs down
  EXPECT_FALSE(list.Empty());
  // The world canvas must stay out of the screen lists, or it would be drawn a second time as an
  // overlay.
  EXPECT_TRUE(Service<UiSystem>().ScreenDrawLists().size() == 1u);  // the test canvas only
  // A world canvas's pixels are not screen pixels: the pointer never lands on them.
  world->gameObject().GetComponentInChildren<Text>()->raycastTarget = true;
  // The label is now a raycast target, so a miss cannot be explained by the text ignoring
  // pointers. The point tested lies within 512x128, where it would hit if canvas pixels were taken
  // for screen pixels.
  Service<UiSystem>().Build();
  EXPECT_EQ(Events().Raycast({100.0f, 60.0f}), nullptr);
}

}  // namespace
}  // namespace platform::ui::test
