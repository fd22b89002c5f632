// The platform input (as the window's SDL events or injections leave it) reaching the
// widgets: fingers, the mouse, keys and IME text, frame by frame.
#include <SDL.h>

#include <cstring>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UiDriver.h"

namespace platform::ui::test {
namespace {

class InputBridgeTest : public UiTest {
 protected:
  InputBridgeTest() {
    Input::Reset();
    Input::ScreenSize(1920, 1080);
    gas = UiFactory::CreateButton(*root, "Gas", "Gas");
    At(gas, {1500, 700}, {300, 300});
    brake = UiFactory::CreateButton(*root, "Brake", "Brake");
    At(brake, {100, 700}, {300, 300});
    gas->onClick += [this] { ++clicks; };
    Frames(1);
  }
  // The input module's coordinates: origin bottom left, +y up.
  static glm::vec2 Flip(glm::vec2 p) { return {p.x, 1080.0f - p.y}; }
  glm::vec2 Centre(Button* b) {
    return Flip(b->gameObject().GetComponent<RectTransform>()->ScreenRect().Center());
  }

  Button* gas = nullptr;
  Button* brake = nullptr;
  int clicks = 0;
};

TEST_F(InputBridgeTest, TwoFingersFromTheInputModuleHoldTwoButtons) {
  Input::InjectTouch(3, TouchPhase::Began, Centre(gas));
  Input::InjectTouch(7, TouchPhase::Began, Centre(brake));
  Frames(1);
  EXPECT_TRUE(gas->IsPressed());
  EXPECT_TRUE(brake->IsPressed());
  Input::InjectTouch(7, TouchPhase::Ended, Centre(brake));
  Frames(1);
  EXPECT_TRUE(gas->IsPressed());
  EXPECT_FALSE(brake->IsPressed());
  Input::InjectTouch(3, TouchPhase::Ended, Centre(gas));
  Frames(2);
  EXPECT_FALSE(gas->IsPressed());
  EXPECT_EQ(clicks, 1);  // the finger's own tap only, not a second one from the simulated mouse
}

TEST_F(InputBridgeTest, MouseClickAndKeysArrive) {
  Input::InjectMouse(Centre(gas));
  Frames(1);
  EXPECT_EQ(gas->State(), SelectionState::Highlighted);
  Input::InjectMouse(Centre(gas), 0, true);
  Frames(1);
  Input::InjectMouse(Centre(gas), 0, false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  int backs = 0;
  Events().onBack += [&] { ++backs; };
  Input::InjectKey(Key::Escape, true);
  Frames(1);
  Input::InjectKey(Key::Escape, false);
  Input::InjectKey(Key::LeftArrow, true);
  Frames(1);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(Events().Selected(), brake);  // from the clicked gas button, left
}

TEST_F(InputBridgeTest, ImeCompositionAndCommitThroughSdlEvents) {
  InputField* field = UiFactory::CreateInputField(*root, "Chat", "Say something", 40);
  At(field, {100, 100}, {800, 64});
  Frames(1);
  UiDriver::Click("Chat");
  ASSERT_TRUE(field->IsFocused());
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  std::strcpy(editing.edit.text, "にほん");
  editing.edit.start = 3;
  Input::HandleSdlEvent(editing);
  Frames(1);
  EXPECT_EQ(field->DisplayText(), "にほん");
  EXPECT_EQ(field->text(), "");
  SDL_Event done{};
  done.type = SDL_TEXTEDITING;  // the IME clears its composition as it commits
  Input::HandleSdlEvent(done);
  SDL_Event commit{};
  commit.type = SDL_TEXTINPUT;
  std::strcpy(commit.text.text, "日本");
  Input::HandleSdlEvent(commit);
  Frames(1);
  EXPECT_EQ(field->text(), "日本");
  EXPECT_EQ(field->DisplayText(), "日本");
  EXPECT_TRUE(Input::TextInputActive());
  Input::InjectKey(Key::Return, true);
  Frames(1);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(Input::TextInputActive());
}

}  // namespace
}  // namespace platform::ui::test
