// Scroll view inertia and elasticity, drags taking over from presses, keyboard focus,
// the back key and panel transitions.
#include "UiFixture.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/UiDriver.h"

namespace platform::ui::test {
namespace {

// Feeds pointer, wheel and key events to the event system, steps frames of 1/60 s, and checks
// where scrolling, focus, back presses and panel fades end up. The scroll fixture fills a 600x400
// view with 30 buttons that share one click counter, then steps a frame so the content is laid out
// before a test touches it. Scroll position is the content's anchored y: zero at the start,
// negative further down the list, positive when pulled past the start. The other tests use the
// plain UI fixture and build their own buttons and panels.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    scroll = UiFactory::CreateScrollView(*root, "Chat");
    At(scroll, {100, 100}, {600, 400});
    GameObject& content = scroll->content->gameObject();
    for (int i = 0; i < 30; ++i) {
      Button* row = UiFactory::CreateButton(content, "Line" + std::to_string(i), "Line " + std::to_string(i),
                                            ButtonStyle::Secondary);
      row->onClick += [this] { ++clicks; };
    }
    Frames(1);
  }
  float Top() const { return scroll->content->anchoredPosition.y; }
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, FlingKeepsMovingThenSlowsAndStops) {
  // Starts low in the view, at 320 of its 400 units, so the 180 pixel upward flick stays inside
  // it.
  const glm::vec2 start = UiDriver::PointOf("Chat", {0.5f, 0.8f});
  Events().PointerDown(0, start);
  for (int i = 1; i <= 6; ++i) {  // an upward flick, 30 px a frame
    Events().PointerMove(0, start - glm::vec2(0.0f, 30.0f * i));
    Frames(1);
  }
  Events().PointerUp(0, start - glm::vec2(0.0f, 180.0f));
  // The finger moved 180 pixels, but the first 30 went into turning the press into a drag, so the
  // content has followed for 150.
  const float released = Top();
  EXPECT_NEAR(released, -150.0f, 1.0f);  // follows the finger from where the drag took over
  EXPECT_LT(scroll->Velocity().y, -500.0f);
  Frames(10);
  const float coasting = Top();
  EXPECT_LT(coasting, released - 50.0f);  // inertia carried it on
  const float speedLater = std::abs(scroll->Velocity().y);
  // The finger's own speed was 30 pixels x 60 frames = 1800 a second, and coasting has to be
  // slower than that.
  EXPECT_LT(speedLater, 1800.0f);
  Frames(400);
  // Exactly zero, not just small: any leftover speed could still move the content and break the
  // equality check on the resting place below.
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
  const float rest = Top();
  Frames(10);
  EXPECT_EQ(Top(), rest);
  EXPECT_EQ(clicks, 0);  // the drag took over from the row it started on
}

TEST_F(ScrollTest, PulledPastTheStartSpringsBack) {
  // The finger travels 0.7 of the height, 280 units, downwards while the list is already at its
  // start.
  ASSERT_TRUE(UiDriver::Drag("Chat", {0.5f, 0.2f}, {0.5f, 0.9f}));
  EXPECT_GT(Top(), 0.0f);
  EXPECT_LT(Top(), 0.7f * 400.0f);  // rubber band: less than the finger moved
  Frames(120);
  EXPECT_NEAR(Top(), 0.0f, 0.5f);
}

TEST_F(ScrollTest, WheelAndNormalizedPositionStayInBounds) {
  // A position of 1 is the end of the list, so the wheel has nowhere further down to go.
  scroll->VerticalNormalizedPosition(1.0f);
  Frames(1);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-3f);
  const float bottom = Top();
  Events().Scroll(UiDriver::PointOf("Chat"), {0.0f, -3.0f});  // further down: clamped
  EXPECT_NEAR(Top(), bottom, 0.5f);
  Events().Scroll(UiDriver::PointOf("Chat"), {0.0f, 2.0f});
  // A positive wheel step moves back towards the start, and the position is read without stepping
  // a frame, so the wheel acts at once.
  EXPECT_NEAR(Top(), bottom + 2.0f * scroll->scrollSensitivity, 0.5f);
}

TEST_F(ScrollTest, TapWithoutMovingStillClicksARow) {
  ASSERT_TRUE(UiDriver::Click("Line1"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ArrowKeysMoveFocusAndEnterClicks) {
  // A 2x2 grid of buttons.
  Button* grid[2][2];
  int clicked = -1;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) {
      grid[r][c] = UiFactory::CreateButton(*root, "B" + std::to_string(r) + std::to_string(c), "B");
      At(grid[r][c], {200.0f + c * 400.0f, 200.0f + r * 200.0f}, {300, 80});
      // The row and column are captured by value because the loop variables are gone by the time a
      // click comes. B10 reports 1 * 2 + 0 = 2.
      grid[r][c]->onClick += [&clicked, r, c] { clicked = r * 2 + c; };
    }
  // Arrow keys choose by where the buttons lie, so the layout has to exist before the first key.
  Frames(1);
  Events().KeyDown(UiKey::Down);  // nothing focused: the top-left takes focus
  EXPECT_EQ(Events().Selected(), grid[0][0]);
  EXPECT_TRUE(Events().FocusVisible());
  Events().KeyDown(UiKey::Right);
  EXPECT_EQ(Events().Selected(), grid[0][1]);
  Events().KeyDown(UiKey::Down);
  EXPECT_EQ(Events().Selected(), grid[1][1]);
  Events().KeyDown(UiKey::Right);  // nothing further right: stays
  EXPECT_EQ(Events().Selected(), grid[1][1]);
  Events().KeyDown(UiKey::Left);
  EXPECT_EQ(Events().Selected(), grid[1][0]);
  Events().KeyDown(UiKey::Submit);
  EXPECT_EQ(clicked, 2);
  Events().KeyDown(UiKey::Tab);
  EXPECT_EQ(Events().Selected(), grid[1][1]);
  grid[0][0]->Interactable(false);
  Events().KeyDown(UiKey::Up);
  EXPECT_EQ(Events().Selected(), grid[0][1]);
  Events().KeyDown(UiKey::Left);  // the disabled button is skipped for the one below it
  EXPECT_EQ(Events().Selected(), grid[1][0]);
  // A click hides the ring again.
  UiDriver::Click("B10");
  EXPECT_FALSE(Events().FocusVisible());
}

TEST_F(UiTest, BackKeyReachesPanelsWhenNoHandlerTakesIt) {
  int backs = 0;
  std::vector<int> order;
  Events().onBack += [&] { ++backs; };
  // Returning true takes the key, so onBack stays silent until this handler is removed by its id.
  const int dialog = Events().PushBackHandler([&] {
    order.push_back(1);
    return true;
  });
  Events().KeyDown(UiKey::Back);
  EXPECT_EQ(backs, 0);
  Events().RemoveBackHandler(dialog);
  Events().KeyDown(UiKey::Back);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(UiTest, BackHandlerBoundToADialogEndsWithIt) {
  int backs = 0;
  std::vector<std::string> asked;
  Events().onBack += [&] { ++backs; };
  GameObject* settings = UiFactory::CreatePanel(*root, "Settings")->gameObject().GetRef().Get();
  GameObject* confirm = UiFactory::CreatePanel(*root, "Confirm")->gameObject().GetRef().Get();
  // Handlers are asked newest first, so Confirm, pushed after Settings, gets the first key.
  // Passing the panel ties the handler's life to it.
  Events().PushBackHandler(*settings, [&] {
    asked.push_back("Settings");
    return true;
  });
  Events().PushBackHandler(*confirm, [&] {
    asked.push_back("Confirm");
    return true;
  });
  Events().KeyDown(UiKey::Back);
  DestroyImmediate(confirm);  // the top dialog closes without removing its handler
  Events().KeyDown(UiKey::Back);
  Destroy(settings);
  // Destroy, unlike DestroyImmediate, is given a frame to take effect before the next key is sent.
  Frames(1);
  Events().KeyDown(UiKey::Back);
  EXPECT_EQ(asked, (std::vector<std::string>{"Confirm", "Settings"}));
  // Only the third key finds no living handler and falls through to onBack.
  EXPECT_EQ(backs, 1);
}

TEST_F(UiTest, PanelFadesInAndOutOnUnscaledTimeWhilePaused) {
  GameObject* panel = UiFactory::CreatePanel(*root, "Pause")->gameObject().GetRef().Get();
  auto* transition = panel->AddComponent<PanelTransition>();
  panel->SetActive(false);
  // With the scale at zero, scaled time stands still, so any change in alpha has to come from
  // unscaled time.
  Time::TimeScale(0.0f);
  panel->SetActive(true);
  Frames(1);
  auto* group = panel->GetComponent<CanvasGroup>();
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 0.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  transition->Close();
  Frames(2);
  // Closing keeps the panel active while it fades and switches it off only at the end, otherwise
  // the fade would not be seen.
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_LT(group->alpha, 1.0f);
  Frames(30);
  EXPECT_FALSE(panel->ActiveSelf());
  // The checks above are EXPECTs, which carry on after a failure, so a failed one does not skip
  // this reset.
  Time::TimeScale(1.0f);
}

}  // namespace
}  // namespace platform::ui::test
