// Pointer routing: clicks, several fingers at once, drags taking over from presses,
// covered widgets, disabled widgets.
#include "UiFixture.h"
#include "platform/ui/UiDriver.h"

namespace platform::ui::test {
namespace {

// The two buttons do not overlap, and separate counters show which one a click reached.
class PointerTest : public UiTest {
 protected:
  PointerTest() {
    gas = UiFactory::CreateButton(*root, "Gas", "Gas");
    At(gas, {1500, 700}, {300, 300});
    brake = UiFactory::CreateButton(*root, "Brake", "Brake");
    At(brake, {100, 700}, {300, 300});
    gas->onClick += [this] { ++gasClicks; };
    brake->onClick += [this] { ++brakeClicks; };
    // Gives the buttons their screen rects; the centres that the tests aim at are read from them.
    Service<UiSystem>().Build();
  }
  glm::vec2 Centre(Button* b) { return b->gameObject().GetComponent<RectTransform>()->ScreenRect().Center(); }

  Button* gas = nullptr;
  Button* brake = nullptr;
  int gasClicks = 0;
  int brakeClicks = 0;
};

TEST_F(PointerTest, MouseClickRaisesOnClickOnce) {
  // Click reports whether it found a widget to click, so an unknown name gives false.
  EXPECT_TRUE(UiDriver::Click("Gas"));
  EXPECT_EQ(gasClicks, 1);
  EXPECT_EQ(brakeClicks, 0);
  EXPECT_FALSE(UiDriver::Click("NoSuchWidget"));
}

TEST_F(PointerTest, TwoFingersHoldTwoButtonsAndReleaseIndependently) {
  Events().PointerDown(0, Centre(gas));
  Events().PointerDown(1, Centre(brake));
  // A held press has to last over several frames without further events.
  Frames(3);
  EXPECT_TRUE(gas->IsPressed());
  EXPECT_TRUE(brake->IsPressed());
  EXPECT_EQ(Events().PressedBy(0), gas);
  EXPECT_EQ(Events().PressedBy(1), brake);
  // The second finger moving around (steering) does not disturb the first.
  Events().PointerMove(1, Centre(brake) + glm::vec2(5, 3));
  Events().PointerUp(1, Centre(brake) + glm::vec2(5, 3));
  EXPECT_TRUE(gas->IsPressed());
  EXPECT_FALSE(brake->IsPressed());
  EXPECT_EQ(brakeClicks, 1);
  // The click is raised on release: gas is still held and has not clicked yet.
  EXPECT_EQ(gasClicks, 0);
  Events().PointerUp(0, Centre(gas));
  EXPECT_FALSE(gas->IsPressed());
  EXPECT_EQ(gasClicks, 1);
}

TEST_F(PointerTest, ReleasingElsewhereOrCancellingDoesNotClick) {
  // A click needs the press and the release on the same button, and each of the three pointers
  // breaks that rule in a different way.
  Events().PointerDown(0, Centre(gas));
  Events().PointerUp(0, Centre(brake));  // slid off onto another button
  Events().PointerDown(1, Centre(brake));
  Events().PointerCancel(1);
  Events().PointerDown(2, {960, 200});  // empty space, then onto a button
  Events().PointerUp(2, Centre(gas));
  EXPECT_EQ(gasClicks, 0);
  EXPECT_EQ(brakeClicks, 0);
  EXPECT_FALSE(gas->IsPressed());
  EXPECT_FALSE(brake->IsPressed());
}

TEST_F(PointerTest, DisabledOrCoveredOrHiddenButtonsTakeNoClick) {
  gas->Interactable(false);
  UiDriver::Click("Gas");
  EXPECT_EQ(gasClicks, 0);
  EXPECT_EQ(gas->State(), SelectionState::Disabled);

  Image* cover = UiFactory::CreatePanel(*root, "Dialog");  // later sibling: drawn on top
  // Covers 0 to 800 across and 600 to 1080 down, so the brake's centre at (250, 850) is under it.
  At(cover, {0, 600}, {800, 480});
  Service<UiSystem>().Build();
  Events().PointerDown(0, Centre(brake));
  Events().PointerUp(0, Centre(brake));
  EXPECT_EQ(brakeClicks, 0);
  cover->gameObject().SetActive(false);
  Service<UiSystem>().Build();
  // The same button clicks once the panel is gone, which shows that the panel alone was blocking
  // it.
  UiDriver::Click("Brake");
  EXPECT_EQ(brakeClicks, 1);
  brake->gameObject().SetActive(false);
  EXPECT_FALSE(UiDriver::Click("Brake"));
}

TEST_F(PointerTest, ButtonDisabledWhileHeldReleasesWithoutClick) {
  Events().PointerDown(0, Centre(gas));
  // Going inactive drops the press for good. The button is active again when the finger lifts, but
  // with no press left the release is not a click.
  gas->gameObject().SetActive(false);
  Frames(1);
  gas->gameObject().SetActive(true);
  Frames(1);
  Events().PointerUp(0, Centre(gas));
  EXPECT_EQ(gasClicks, 0);
  EXPECT_FALSE(gas->IsPressed());
}

TEST_F(PointerTest, PressedButtonShrinksAndTintsThenRecovers) {
  Events().PointerDown(0, Centre(gas));
  // The scale and tint are given 20 frames to settle before they are compared with their pressed
  // values.
  Frames(20);
  auto* rt = gas->gameObject().GetComponent<RectTransform>();
  EXPECT_NEAR(rt->drawScale, gas->pressedScale, 0.01f);
  EXPECT_LT(gas->targetGraphic->tint.r, 0.9f);
  Events().PointerUp(0, Centre(gas));
  Frames(20);
  // Releasing has to bring the scale back to 1, not leave it at the pressed size.
  EXPECT_NEAR(rt->drawScale, 1.0f, 0.01f);
}

}  // namespace
}  // namespace platform::ui::test
