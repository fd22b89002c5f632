// Canvases that keep their reference size on screens of every shape, and layouts that
// switch between landscape and portrait.
#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ScreenShapeSwitch.h"

namespace platform::ui::test {
namespace {

// Checks how a canvas picks its size from the screen's shape, and how ScreenShapeSwitch rearranges
// objects when the screen turns. Each test puts objects under the fixture's shared canvas, hands a
// screen size to the UI system, builds, and reads back canvas sizes, rects or switch state. The
// size is set before the build because the layout is worked out for the size the system then
// holds. No frames are stepped here, so setting the size, building or activating an object has to
// cause every change that is checked.
void BuildFor(glm::vec2 screen) {
  Service<UiSystem>().ScreenSize(screen);
  Service<UiSystem>().Build();
}

TEST_F(UiTest, ExpandKeepsAtLeastTheReferenceBothWays) {
  // Each expected size is the screen divided by the smaller of its two ratios to the reference.
  // For 1000x1000 the ratios are 1000/1920 = 0.52 and 1000/1080 = 0.93, so 0.52 wins and the
  // canvas is 1920x1920.
  const struct {
    glm::vec2 screen;
    glm::vec2 size;  // the canvas in canvas units
  } cases[] = {
      {{1280, 720}, {1920, 1080}},   // the reference's own shape
      {{2400, 1080}, {2400, 1080}},  // wider: more room sideways, the full height kept
      {{1920, 1440}, {1920, 1440}},  // taller landscape: more room below
      {{720, 1280}, {1080, 1920}},   // portrait: the portrait reference
      {{1080, 2400}, {1080, 2400}},  // a tall phone
      {{1000, 1000}, {1920, 1920}},  // square counts as landscape
  };
  for (const auto& c : cases) {
    BuildFor(c.screen);
    EXPECT_NEAR(canvas->Size().x, c.size.x, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas->Size().y, c.size.y, 0.5f) << c.screen.x << "x" << c.screen.y;
    const glm::vec2 reference = canvas->ReferenceFor(c.screen);
    EXPECT_GE(canvas->Size().x + 0.5f, reference.x);
    EXPECT_GE(canvas->Size().y + 0.5f, reference.y);
  }
}

TEST_F(UiTest, WithoutAPortraitReferenceTheLandscapeOneServesBoth) {
  // A zero reference stands for "none", so the landscape one is used even for an upright screen.
  // The scale is then the smaller of 720/1920 = 0.375 and 1280/1080 = 1.19.
  canvas->portraitReferenceResolution = {};
  BuildFor({720, 1280});
  EXPECT_NEAR(canvas->ScaleFactor(), 720.0f / 1920.0f, 1e-4f);
  EXPECT_EQ(canvas->ReferenceFor({720, 1280}), glm::vec2(1920, 1080));
}

TEST_F(UiTest, ABoxMadeForTheReferenceStaysOnScreenAtEveryShape) {
  Image* box = UiFactory::CreatePanel(*root, "Box");
  // Anchor and pivot are both the bottom-right corner, so the box grows up and left from there.
  // Its side of 1000 is below 1080, the short side of both references. At 720x1280 the scale is
  // 2/3, so it is 667 pixels wide and its left edge lies near 53.
  box->gameObject().GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {1000, 1000}, {0, 0}, {1.0f, 1.0f});
  for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(2400, 1080), glm::vec2(720, 1280)}) {
    BuildFor(screen);
    const Rect r = box->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(r.min.x, -0.5f) << screen.x;
    EXPECT_GE(r.min.y, -0.5f) << screen.x;
    EXPECT_LE(r.min.x + r.size.x, screen.x + 0.5f) << screen.x;
    EXPECT_LE(r.min.y + r.size.y, screen.y + 0.5f) << screen.x;
  }
}

TEST_F(UiTest, ARowBecomesAColumnAndBackWhenTheScreenTurns) {
  GameObject* row = UiFactory::CreateObject(*root, "Cards");
  row->GetComponent<RectTransform>()->Stretch();
  row->AddComponent<HorizontalLayoutGroup>()->spacing = 10.0f;
  for (const char* name : {"A", "B"}) {
    GameObject* card = UiFactory::CreateObject(*row, name);
    card->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  }
  auto* aspect = row->AddComponent<ScreenShapeSwitch>();
  aspect->columnInPortrait = true;
  const struct {
    glm::vec2 screen;
    // The third turn goes back to landscape, which shows that the column is undone and not just
    // applied once.
    bool portrait;
  } turns[] = {{{1280, 720}, false}, {{720, 1280}, true}, {{1280, 720}, false}};
  for (const auto& turn : turns) {
    BuildFor(turn.screen);
    BuildFor(turn.screen);  // the switch moves things before layout; a second pass changes nothing
    const Rect a = row->transform().GetChild(0)->gameObject().GetComponent<RectTransform>()->LayoutRect();
    const Rect b = row->transform().GetChild(1)->gameObject().GetComponent<RectTransform>()->LayoutRect();
    // Applied() is an optional, and an empty one equals neither true nor false, so this also fails
    // if the switch never ran.
    EXPECT_EQ(aspect->Applied(), turn.portrait);
    EXPECT_EQ(canvas->Portrait(), turn.portrait);
    if (turn.portrait) {
      EXPECT_NEAR(b.min.x, a.min.x, 0.5f) << "a column";
      EXPECT_GT(b.min.y, a.min.y + a.size.y - 0.5f);
    } else {
      EXPECT_NEAR(b.min.y, a.min.y, 0.5f) << "a row";
      EXPECT_GT(b.min.x, a.min.x + a.size.x - 0.5f);
    }
  }
}

TEST_F(UiTest, GridColumnsSizesAndOneShapeObjectsFollowTheShape) {
  GameObject* grid = UiFactory::CreateObject(*root, "Grid");
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  // Three matches neither column count given to the switch, so the first case cannot pass by
  // leaving the grid alone.
  layout->fixedColumns = 3;
  GameObject* wide = UiFactory::CreateObject(*root, "WideOnly");
  GameObject* tall = UiFactory::CreateObject(*root, "TallOnly");
  auto* aspect = grid->AddComponent<ScreenShapeSwitch>();
  aspect->landscapeColumns = 4;
  aspect->portraitColumns = 2;
  aspect->landscapeSize = {1200, 500};
  aspect->portraitSize = {560, 1000};
  aspect->landscapeOnly.emplace_back(wide);
  aspect->portraitOnly.emplace_back(tall);
  // The first build counts as a turn too, which is why the list starts with false for landscape.
  std::vector<bool> told;
  aspect->onAspectChanged.Add([&told](bool portrait) { told.push_back(portrait); });
  const struct {
    glm::vec2 screen;
    int columns;
    glm::vec2 size;
    bool wideShown, tallShown;
  } cases[] = {{{1280, 720}, 4, {1200, 500}, true, false},
               {{720, 1280}, 2, {560, 1000}, false, true},
               {{2400, 1080}, 4, {1200, 500}, true, false}};
  for (const auto& c : cases) {
    BuildFor(c.screen);
    EXPECT_EQ(layout->fixedColumns, c.columns) << c.screen.x;
    EXPECT_EQ(grid->GetComponent<RectTransform>()->sizeDelta, c.size) << c.screen.x;
    EXPECT_EQ(wide->ActiveSelf(), c.wideShown) << c.screen.x;
    EXPECT_EQ(tall->ActiveSelf(), c.tallShown) << c.screen.x;
  }
  EXPECT_EQ(told, (std::vector<bool>{false, true, false})) << "told once per turn, not once per frame";
}

TEST_F(UiTest, ASwitchShownLaterCatchesUpWithItsCanvas) {
  BuildFor({720, 1280});
  GameObject* panel = UiFactory::CreateObject(*root, "Panel");
  // The panel is inactive before the switch is added, so the switch has had no chance to apply the
  // portrait shape the canvas already has.
  panel->SetActive(false);
  GameObject* tall = UiFactory::CreateObject(*root, "TallOnly");
  tall->SetActive(false);
  auto* aspect = panel->AddComponent<ScreenShapeSwitch>();
  aspect->portraitOnly.emplace_back(tall);
  EXPECT_FALSE(aspect->Applied().has_value());
  // No build follows, so activation alone must make the switch read the canvas and show the
  // object.
  panel->SetActive(true);
  EXPECT_EQ(aspect->Applied(), true);
  EXPECT_TRUE(tall->ActiveSelf());
}

}  // namespace
}  // namespace platform::ui::test
