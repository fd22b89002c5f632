/*
 * Verifies how raw input becomes the state that game code reads each frame. Events are injected
 * directly or translated from SDL events, wait in a queue and are applied by the next engine step,
 * so tests inject first, step a frame and then query. Keys, axes, touches, mouse and text each
 * have rules on how long a change stays visible. The input state is static, and every test builds
 * its own engine and sets the same screen size.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

// The 800 by 600 screen is what finger positions are scaled to and what the vertical flip is
// measured against.
class InputTest : public ::testing::Test {
 protected:
  InputTest() : engine_(Config()) { Input::ScreenSize(800, 600); }
  // Static because it is called while engine_ is still being constructed. The manual clock keeps
  // real time out of the results.
  static EngineConfig Config() {
    EngineConfig config;
    config.clock = std::make_shared<ManualClock>();
    return config;
  }
  void Frame(float delta = 0.1f) { engine_.Step(delta); }
  Engine engine_;
};

TEST_F(InputTest, KeyDownAndUpLastOneFrameWhileGetKeyFollowsTheKey) {
  Input::InjectKey(Key::Escape, true);
  EXPECT_FALSE(Input::GetKey(Key::Escape)) << "events apply at the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  // No event arrives in this frame, so only the "down" edge disappears while the held state stays.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  Input::InjectKey(Key::Escape, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

// The held state ends as false, so code that polls only GetKey would miss such a tap. Both edges
// are therefore kept for the frame.
TEST_F(InputTest, APressAndReleaseInOneFrameStillShowsDownAndUp) {
  Input::InjectKey(Key::Space, true);
  Input::InjectKey(Key::Space, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
}

// What is held in one frame, with the smoothed and the raw axis value expected after it.
struct AxisStep {
  Key key;  // held during this frame (Key::None: nothing held)
  float value;
  float raw;
};

struct AxisCase {
  const char* name;
  const char* axis;
  std::vector<AxisStep> frames;  // each frame lasts 0.1 s; sensitivity and gravity are 3/s
};

class KeyboardAxis : public InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(KeyboardAxis, RampsTowardsTheKeysAndFallsBackWithGravity) {
  Key held = Key::None;
  for (const AxisStep& step : GetParam().frames) {
    // Events are sent only when the key changes; a key that stays down needs none. On a change the
    // old key is released before the new one is pressed, so the two never pull on the axis
    // together.
    if (step.key != held) {
      if (held != Key::None) Input::InjectKey(held, false);
      if (step.key != Key::None) Input::InjectKey(step.key, true);
      held = step.key;
    }
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis(GetParam().axis), step.value, 1e-4f);
    // The raw value jumps straight to -1, 0 or 1, so it is compared exactly, unlike the ramped
    // one.
    EXPECT_EQ(Input::GetAxisRaw(GetParam().axis), step.raw);
  }
}

// Each frame moves the value by 3 * 0.1 = 0.3. The fourth "UpArrow" frame would reach 1.2 and is
// held at 1. In "SnapOnReverse" the value is 0.6 when the opposite key goes down; it restarts from
// 0 and gives -0.3 instead of sliding down to 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardAxis,
    ::testing::Values(
        AxisCase{"UpArrow",
                 "Vertical",
                 {{Key::UpArrow, 0.3f, 1},
                  {Key::UpArrow, 0.6f, 1},
                  {Key::UpArrow, 0.9f, 1},
                  {Key::UpArrow, 1.0f, 1},
                  {Key::None, 0.7f, 0},
                  {Key::None, 0.4f, 0}}},
        AxisCase{"WasdS", "Vertical", {{Key::S, -0.3f, -1}, {Key::S, -0.6f, -1}}},
        AxisCase{"SnapOnReverse", "Horizontal", {{Key::D, 0.3f, 1}, {Key::D, 0.6f, 1}, {Key::A, -0.3f, -1}}},
        AxisCase{"LeftArrow", "Horizontal", {{Key::LeftArrow, -0.3f, -1}, {Key::None, 0.0f, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, ControllerStickDrivesTheAxisPastItsDeadZone) {
  // 0.1 lies inside the dead zone and must read as exactly 0. Full deflection reaches 1 in a
  // single frame, so the stick skips the ramp that keys go through.
  Input::InjectControllerAxis(ControllerAxis::LeftY, 0.1f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  Input::InjectControllerAxis(ControllerAxis::LeftY, 1.0f);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetControllerAxis(ControllerAxis::LeftY), 1.0f);
}

// An injected value applies at once without ramping and stays until it is replaced. Passing
// nullopt hands the axis back to the other sources, and an unknown axis name reads as 0.
TEST_F(InputTest, InjectedAxisHoldsUntilReleased) {
  Input::InjectAxis("Horizontal", 0.5f);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
  Input::InjectAxis("Horizontal", std::nullopt);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Unknown"), 0.0f);
}

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
  // Touch is tested alone here, without the first finger also acting as the mouse.
  Input::SimulateMouseWithTouches(false);
  Input::InjectTouch(7, TouchPhase::Began, {10, 10});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  // Two moves before one frame merge into a single change, from (10, 10) to (20, 14), which gives
  // a delta of (10, 4).
  Input::InjectTouch(7, TouchPhase::Moved, {15, 12});
  Input::InjectTouch(7, TouchPhase::Moved, {20, 14});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 4));
  Input::InjectTouch(7, TouchPhase::Ended, {20, 14});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for the one frame that reports it and is dropped in the next.
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

// A touch has one phase per frame, so the end is held back until the following frame. Otherwise
// game code would never see this touch begin.
TEST_F(InputTest, TouchThatBeginsAndEndsInOneFrameShowsBeganThenEnded) {
  Input::InjectTouch(1, TouchPhase::Began, {5, 5});
  Input::InjectTouch(1, TouchPhase::Ended, {5, 5});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

// Device ids such as 100 and 200 are mapped to the lowest free numbers, here 0 and 1. Two frames
// pass after the release: the first reports the end, the second frees the id.
TEST_F(InputTest, FingerIdsAreSmallAndReusedAfterRelease) {
  Input::InjectTouch(100, TouchPhase::Began, {1, 1});
  Input::InjectTouch(200, TouchPhase::Began, {2, 2});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Input::InjectTouch(100, TouchPhase::Ended, {1, 1});
  Frame();
  Frame();
  Input::InjectTouch(300, TouchPhase::Began, {3, 3});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The new touch is second in the list but has id 0, because the index follows the list and not
  // the id. Code that tracks a finger over frames has to compare ids.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lowest free id";
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Began) << "out of range gives a default touch";
}

// The second finger must not move the pointer, so the position stays that of the first, and
// lifting that finger releases button 0.
TEST_F(InputTest, FirstFingerDrivesTheMouseUnlessTurnedOff) {
  Input::InjectTouch(1, TouchPhase::Began, {30, 40});
  Input::InjectTouch(2, TouchPhase::Began, {90, 90});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), glm::vec2(30, 40));
  Input::InjectTouch(1, TouchPhase::Ended, {31, 41});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Zero-initializing the event leaves no undefined values in the fields that a test does not set.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST_F(InputTest, SdlKeysTranslateWithTheBackButtonAsEscapeAndRepeatsIgnored) {
  Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_w));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::W));
  // The release is followed by a repeat event. If repeats counted as presses, W would be held
  // again after this frame.
  Input::HandleSdlEvent(KeyEvent(SDL_KEYUP, SDLK_w));
  Input::HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_w, 1));
  Frame();
  EXPECT_FALSE(Input::GetKey(Key::W));
}

// SDL measures from the top left and gives finger positions as fractions of the window. The finger
// therefore lands at 0.25 * 800 = 200 and (1 - 0.25) * 600 = 450.
TEST_F(InputTest, SdlMouseAndFingerCoordinatesAreFlippedToBottomLeft) {
  SDL_Event move{};
  move.type = SDL_MOUSEBUTTONDOWN;
  move.button.button = SDL_BUTTON_RIGHT;
  move.button.x = 100;
  move.button.y = 50;
  Input::HandleSdlEvent(move);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 9;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.25f;
  finger.tfinger.pressure = 0.5f;
  Input::HandleSdlEvent(finger);
  // This copy is marked as made from a touch and uses the middle button, so accepting it by
  // mistake would show up as button 2 and not hide behind the real right click.
  SDL_Event fromTouch = move;
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  fromTouch.button.button = SDL_BUTTON_MIDDLE;
  Input::HandleSdlEvent(fromTouch);
  Frame();
  // The right button is number 1 here, although SDL counts it as 3.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(2)) << "SDL's mouse copies of fingers are skipped";
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 450));
  EXPECT_FLOAT_EQ(Input::GetTouch(0).pressure, 0.5f);
}

// Composition text is provisional and is replaced by each editing event. Committed text arrives
// separately, is passed on byte for byte, and clears the composition.
TEST_F(InputTest, SdlTextAndCompositionReachTextInput) {
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  std::strcpy(editing.edit.text, "ni");
  editing.edit.start = 2;
  Input::HandleSdlEvent(editing);
  Frame();
  EXPECT_EQ(Input::CompositionString(), "ni");
  EXPECT_EQ(Input::CompositionCursor(), 2);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "\xE4\xBD\xA0");
  Input::HandleSdlEvent(text);
  Frame();
  EXPECT_EQ(Input::InputString(), "\xE4\xBD\xA0");
  EXPECT_EQ(Input::CompositionString(), "");
  Frame();
  EXPECT_EQ(Input::InputString(), "") << "text lasts one frame";
}

// No key-up reaches a window without focus, so the loss itself has to release held keys or they
// would stay stuck. Focus and quit flags change as soon as the event is handled, while the key
// release waits for the next frame.
TEST_F(InputTest, LosingFocusReleasesHeldKeysAndQuitEventQuits) {
  Input::InjectKey(Key::UpArrow, true);
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Input::HandleSdlEvent(focus);
  EXPECT_FALSE(Application::IsFocused());
  Frame();
  EXPECT_FALSE(Input::GetKey(Key::UpArrow));
  EXPECT_TRUE(Input::GetKeyUp(Key::UpArrow));
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Input::HandleSdlEvent(focus);
  EXPECT_TRUE(Application::IsFocused());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Input::HandleSdlEvent(quit);
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(InputTest, MouseWheelAndMouseAxes) {
  // This first position and its frame set the starting point, so the next delta measures only the
  // move from there.
  Input::InjectMouse({100, 100});
  Frame();
  Input::InjectMouse({110, 95});
  Input::InjectScroll({0, 1});
  Frame();
  EXPECT_EQ(Input::MouseDelta(), glm::vec2(10, -5));
  // The mouse axes scale the delta by 0.1: 10 pixels give 1.0 and -5 give -0.5. The scroll amount,
  // like the delta, belongs to one frame and reads 0 in the next.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
  EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 1));
  Frame();
  EXPECT_EQ(Input::MouseScrollDelta(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace platform
