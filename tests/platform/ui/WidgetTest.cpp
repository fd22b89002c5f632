// Sliders, toggles, drop-downs and input fields driven as a player would.
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiDriver.h"
#include "support/RecordingClipboard.h"

namespace platform::ui::test {
namespace {

// Drives sliders, toggles, drop-downs and text fields through taps, keys and direct calls, and
// compares the events they raise with recorded lists. Listeners append to vectors or counters, so
// the checks cover how many events came and in what order, not just the final state. The drop-down
// and input field fixtures attach their listeners right after creating the widget. Text reaches a
// field only while it is focused, so the field tests begin by typing through the driver, which
// leaves the focus there and the caret at the end. The final test runs an engine of its own to
// check teardown.
TEST_F(UiTest, SliderRaisesItsEventOnceForAChangeAndNeverForAnEqualValue) {
  Slider* slider = UiFactory::CreateSlider(*root, "Volume", 0.0f, 10.0f, 5.0f);
  std::vector<float> seen;
  slider->onValueChanged += [&](float v) { seen.push_back(v); };
  slider->Value(7.5f);
  slider->Value(7.5f);
  slider->Value(42.0f);  // clamped to 10
  // The clamped 42 already left the slider at 10, so this equal value raises nothing.
  slider->Value(10.0f);
  // Changes the value silently, so it shows in Value() but not in the recorded events.
  slider->SetValueWithoutNotify(1.0f);
  EXPECT_EQ(seen, (std::vector<float>{7.5f, 10.0f}));
  EXPECT_EQ(slider->Value(), 1.0f);
  slider->WholeNumbers(true);
  slider->Value(3.4f);
  EXPECT_EQ(slider->Value(), 3.0f);
}

// A panel's widget bindings end with the panel: the widget may outlive it (a shared bar).
TEST_F(UiTest, WidgetListenersBoundToAPanelStopWhenItIsDestroyed) {
  Button* play = UiFactory::CreateButton(*root, "Play", "Play");
  Toggle* music = UiFactory::CreateToggle(*root, "Music", "Music", false);
  Image* home = UiFactory::CreatePanel(*root, "Home");
  At(play, {100, 100}, {300, 64});
  At(music, {100, 200}, {300, 64});
  // The panel sits well away from both widgets, so it cannot cover them and swallow the taps.
  At(home, {1000, 600}, {200, 200});
  GameObject* panel = &home->gameObject();
  int clicks = 0, flips = 0, kept = 0;
  play->onClick.Add(*panel, [&] { ++clicks; });
  music->onValueChanged.Add(*panel, [&](bool) { ++flips; });
  // This listener has no owner, so it outlives the panel and hears both taps.
  play->onClick += [&] { ++kept; };
  UiDriver::Click("Play");
  UiDriver::Click("Music");
  // Destroys the panel at once, so the very next tap already has to skip its listeners.
  DestroyImmediate(panel);
  UiDriver::Click("Play");
  UiDriver::Click("Music");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(flips, 1);
  EXPECT_EQ(kept, 2);
  // The dead panel's listener has left the list, not merely stopped being called.
  EXPECT_EQ(play->onClick.Count(), 1);
}

TEST_F(UiTest, SliderFollowsTheFingerAndItsFillAndHandleFollowTheValue) {
  Slider* slider = UiFactory::CreateSlider(*root, "Speed", 0.0f, 100.0f, 0.0f, true);
  At(slider, {100, 100}, {1000, 48});
  int events = 0;
  slider->onValueChanged += [&](float) { ++events; };
  // The track spans 0 to 100 across its width, so letting go at 0.75 gives exactly 75.
  ASSERT_TRUE(UiDriver::Drag("Speed", {0.1f, 0.5f}, {0.75f, 0.5f}));
  EXPECT_EQ(slider->Value(), 75.0f);
  EXPECT_GE(events, 2);  // once on the press, then while dragging
  // Fill and handle are placed through anchors holding the value as a fraction, 75/100, so they
  // stay right at any slider width.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.75f);
  // Keyboard focus steps whole-number sliders by one.
  Events().SetSelected(slider, true);
  Events().KeyDown(UiKey::Left);
  EXPECT_EQ(slider->Value(), 74.0f);
}

TEST_F(UiTest, ToggleFlipsOnTapAndAGroupKeepsOneOn) {
  auto* group = root->AddComponent<ToggleGroup>();
  Toggle* low = UiFactory::CreateToggle(*root, "Low", "Low", true);
  Toggle* high = UiFactory::CreateToggle(*root, "High", "High", false);
  At(low, {100, 100}, {480, 64});
  At(high, {100, 200}, {480, 64});
  // Low is already on when it joins, and High is off, so the group starts with one toggle on.
  low->Group(group);
  high->Group(group);
  // One list shared by both toggles keeps the order between them, which two separate lists would
  // lose.
  std::vector<std::pair<std::string, bool>> changes;
  low->onValueChanged += [&](bool on) { changes.emplace_back("low", on); };
  high->onValueChanged += [&](bool on) { changes.emplace_back("high", on); };
  UiDriver::Click("High");
  EXPECT_TRUE(high->IsOn());
  EXPECT_FALSE(low->IsOn());
  UiDriver::Click("High");  // the one that is on stays on
  EXPECT_TRUE(high->IsOn());
  // The one switched off hears it first, so "on" listeners see a settled group.
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"low", false}, {"high", true}}));
  EXPECT_EQ(group->ActiveToggle(), high);
  Frames(30);  // the knob slides to the right end
  // The slide has to finish at the end position within those 30 frames, half a second, and not
  // just come near it.
  EXPECT_FLOAT_EQ(high->knob->anchorMin.x, 1.0f);
}

class DropdownTest : public UiTest {
 protected:
  DropdownTest() {
    dropdown =
        UiFactory::CreateDropdown(*root, "Quality", {"Low", "Medium", "High", "Ultra", "A", "B", "C", "D"});
    At(dropdown, {200, 200}, {480, 64});
    // Attached after creation, so the starting index 0 is not recorded, and an empty list means
    // nobody has picked anything.
    dropdown->onValueChanged += [this](int i) { indices.push_back(i); };
  }
  Dropdown* dropdown = nullptr;
  std::vector<int> indices;
};

TEST_F(DropdownTest, SelectingAnOptionRaisesTheEventWithItsIndex) {
  // The caption shows the first option before anything has been picked.
  EXPECT_EQ(dropdown->captionText->text(), "Low");
  ASSERT_TRUE(UiDriver::Select("Quality", 2));
  EXPECT_EQ(indices, std::vector<int>{2});
  EXPECT_EQ(dropdown->Value(), 2);
  EXPECT_EQ(dropdown->captionText->text(), "High");
  EXPECT_FALSE(dropdown->IsExpanded());
  ASSERT_TRUE(UiDriver::Select("Quality", 7));  // scrolled into view first
  EXPECT_EQ(indices, (std::vector<int>{2, 7}));
  ASSERT_TRUE(UiDriver::Select("Quality", 7));  // the same option again: no event
  EXPECT_EQ(indices.size(), 2u);
}

TEST_F(DropdownTest, TapOutsideOrBackClosesWithoutChange) {
  int backs = 0;
  Events().onBack += [&] { ++backs; };
  UiDriver::Click("Quality");
  ASSERT_TRUE(dropdown->IsExpanded());
  Frames(1);  // the list is on screen from the next frame
  // The list's control covers x 200 to 680 and y 200 to 264, so this point is far outside it.
  Events().PointerDown(0, {1800, 1000});
  Events().PointerUp(0, {1800, 1000});
  EXPECT_FALSE(dropdown->IsExpanded());
  UiDriver::Click("Quality");
  Events().KeyDown(UiKey::Back);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(backs, 0);  // the open list took the back key
  Events().KeyDown(UiKey::Back);
  EXPECT_EQ(backs, 1);
  EXPECT_TRUE(indices.empty());
  // Replacing the options has to refresh the caption, even though nobody picks the new first
  // entry.
  dropdown->ClearOptions();
  dropdown->AddOptions(std::vector<std::string>{"Only"});
  EXPECT_EQ(dropdown->captionText->text(), "Only");
}

// The limit of 10 characters is what the typing test runs into. Changes and finished edits go to
// separate lists, so a test can tell an edit in progress from one that has ended.
class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    field = UiFactory::CreateInputField(*root, "Name", "Your name", 10);
    At(field, {200, 200}, {600, 64});
    field->onValueChanged += [this](const std::string& s) { changes.push_back(s); };
    field->onEndEdit += [this](const std::string& s) { ends.push_back(s); };
  }
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingStopsAtTheCharacterLimitCountingCodePoints) {
  ASSERT_TRUE(UiDriver::Type("Name", "Fatima"));
  Events().TextInput("خالدرضا");  // 7 more code points, 14 bytes: only 4 fit
  EXPECT_EQ(field->text(), "Fatimaخالد");
  Events().TextInput("x");  // full: no change, no event
  // Each accepted piece of text raises one event, however many characters it holds, and the cut
  // piece reports the text as it was stored.
  EXPECT_EQ(changes, (std::vector<std::string>{"Fatima", "Fatimaخالد"}));
  // The line break is dropped before the limit is applied. If it counted as one of the ten, the
  // result would be "avery lon", one letter short.
  field->text("a\nvery long name indeed");
  EXPECT_EQ(field->text(), "avery long");  // single line, cut to the limit
}

TEST_F(InputFieldTest, CaretAndSelectionEdit) {
  UiDriver::Type("Name", "abcdef");
  EXPECT_EQ(field->CaretPosition(), 6);
  Events().KeyDown(UiKey::Left);
  Events().KeyDown(UiKey::Left);
  // The caret went from 6 to 4, and Backspace removes the character before it and moves it to 3.
  Events().KeyDown(UiKey::Backspace);  // removes 'd'
  EXPECT_EQ(field->text(), "abcef");
  EXPECT_EQ(field->CaretPosition(), 3);
  Events().KeyDown(UiKey::Left, {true, false});  // select 'c'
  Events().KeyDown(UiKey::Left, {true, false});  // and 'b'
  // The anchor stays where the selection began while the caret moves on, so the range 1 to 3 holds
  // "bc".
  EXPECT_EQ(field->SelectionAnchor(), 3);
  EXPECT_EQ(field->CaretPosition(), 1);
  Events().TextInput("XY");  // replaces the selection
  EXPECT_EQ(field->text(), "aXYef");
  Events().KeyDown(UiKey::Home);
  // Delete takes the character after the caret, the 'a' at the front, where Backspace would have
  // nothing to remove.
  Events().KeyDown(UiKey::Delete);
  EXPECT_EQ(field->text(), "XYef");
  Events().KeyDown(UiKey::SelectAll);
  Events().KeyDown(UiKey::Backspace);
  EXPECT_EQ(field->text(), "");
  // The placeholder comes back once the text is empty.
  EXPECT_TRUE(field->placeholder->Enabled());
}

TEST_F(InputFieldTest, PasteInsertsTheClipboardsTextAtTheCaretOnOneLine) {
  auto clipboard = std::make_unique<platform::test::RecordingClipboard>();
  // Filled before the move below, since the local pointer is empty afterwards. Later changes go
  // through the service instead.
  clipboard->text = "x\ny";
  engine_.Provide<Clipboard>(std::move(clipboard));
  UiDriver::Type("Name", "abcd");
  Events().KeyDown(UiKey::Left);
  Events().KeyDown(UiKey::Left, {true, false});  // select 'c'
  Events().KeyDown(UiKey::Paste);
  EXPECT_EQ(field->text(), "abxyd");  // the selection replaced, the line break dropped
  // The selection began at 2 and two characters went in, so the caret lands at 4.
  EXPECT_EQ(field->CaretPosition(), 4);
  Service<Clipboard>().SetText("");
  Events().KeyDown(UiKey::Paste);  // nothing to paste: no change
  EXPECT_EQ(changes, (std::vector<std::string>{"abcd", "abxyd"}));
}

TEST_F(InputFieldTest, ImeCompositionShowsAtTheCaretUntilCommitted) {
  UiDriver::Type("Name", "ab");
  Events().KeyDown(UiKey::Left);
  Events().TextComposition("にほ", 2);
  // Text being composed is shown but not stored, so the stored text stays as it was and no change
  // event is raised.
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(field->DisplayText(), "aにほb");
  EXPECT_EQ(field->textComponent->text(), "aにほb");
  EXPECT_FALSE(field->placeholder->Enabled());
  // If the field acted on this key, it would delete the 'a' before the caret.
  Events().KeyDown(UiKey::Backspace);  // the IME's own key while composing
  EXPECT_EQ(field->text(), "ab");
  Events().TextInput("日本");
  EXPECT_EQ(field->text(), "a日本b");
  EXPECT_EQ(field->Composition(), "");
  // The caret was at 1 and two code points were committed, giving 3. Counting bytes would give 7.
  EXPECT_EQ(field->CaretPosition(), 3);
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "a日本b"}));
}

TEST_F(InputFieldTest, EnterOrLeavingEndsTheEdit) {
  UiDriver::Type("Name", "Sam");
  Events().KeyDown(UiKey::Submit);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"Sam"});
  Events().TextInput("ignored");  // not editing any more
  EXPECT_EQ(field->text(), "Sam");
  // Typing again focuses the field and adds to the end of the existing text, so the second edit
  // ends as "Sam!".
  UiDriver::Type("Name", "!");
  Events().PointerDown(0, {1800, 1000});  // a tap elsewhere takes the focus away
  Events().PointerUp(0, {1800, 1000});
  EXPECT_EQ(ends, (std::vector<std::string>{"Sam", "Sam!"}));
}

TEST_F(InputFieldTest, HidingTheFieldWhileEditingTurnsTextInputOff) {
  UiDriver::Type("Name", "Al");
  // Asserted first, so that finding it off later shows that hiding the field made the difference.
  ASSERT_TRUE(Input::TextInputActive());
  field->gameObject().SetActive(false);
  EXPECT_FALSE(Input::TextInputActive());
  EXPECT_FALSE(field->IsFocused());
  field->gameObject().SetActive(true);
  Events().TextInput("x");  // focus went with it: nothing is typed into the field
  EXPECT_EQ(field->text(), "Al");
  // Hiding drops the focus without reporting a finished edit.
  EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, PointerPlacesTheCaretBetweenCharacters) {
  UiDriver::Type("Name", "WWWW");
  // Brings the layout up to date with the typed text before positions are read from it.
  Service<UiSystem>().Build();
  const Text& text = *field->textComponent;
  // The gap after the second letter, as a screen point: the text's origin plus the caret's place
  // inside the layout.
  const glm::vec2 between = text.LayoutOrigin() + text.Layout().CaretPosition(2);
  // One unit past the gap is still nearest to index 2. Typing left the caret at 4, so the press
  // really has to move it.
  Events().PointerDown(kMousePointer, between + glm::vec2(1.0f, -5.0f));
  Events().PointerUp(kMousePointer, between + glm::vec2(1.0f, -5.0f));
  EXPECT_EQ(field->CaretPosition(), 2);
}

}  // namespace
}  // namespace platform::ui::test

namespace platform::ui::test {
namespace {

TEST(UiTeardown, EngineEndsWithAnOpenListAFocusedFieldAndHeldButtons) {
  auto clock = std::make_shared<ManualClock>();
  // The same configuration, clock included, serves both engines.
  EngineConfig config;
  config.clock = clock;
  {
    Engine engine(config);
    Service<UiSystem>().ScreenSize({1920, 1080});
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    Dropdown* dropdown = UiFactory::CreateDropdown(canvas->gameObject(), "Quality", {"Low", "High"});
    InputField* field = UiFactory::CreateInputField(canvas->gameObject(), "Name", "Name");
    field->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.8f}, {400, 64});
    // The widgets need a layout before a tap can find them.
    engine.Step(0.016f);
    ASSERT_TRUE(UiDriver::Click("Name"));
    ASSERT_TRUE(field->IsFocused());
    // Pointer 4 is pressed and never released, so the engine ends with a press still held.
    Service<UiSystem>().Events().PointerDown(4, UiDriver::PointOf("Quality"));
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    engine.Step(0.016f);
  }                      // every scene and service goes away here
  Engine again(config);  // and a fresh engine starts clean
  // Neither the old canvas nor the old focus may show through in the new engine's services.
  EXPECT_TRUE(Service<UiSystem>().Canvases().empty());
  EXPECT_EQ(Service<UiSystem>().Events().Selected(), nullptr);
}

}  // namespace
}  // namespace platform::ui::test
