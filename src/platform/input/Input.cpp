/*
 * Translates SDL events and Inject calls into InputEvents and answers questions about the current
 * input. Both sources feed the queue of the InputState service, so injected keys, pointers and
 * text take the same path as real devices; the getters read the state held there and take nothing
 * from the queue themselves. Some things skip the queue and take effect at once, such as the
 * screen size, text input mode, the controller count and injected axis values. Mouse and touch
 * positions are in pixels, with y growing upwards from the bottom.
 */
#include "platform/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/internal/InputState.h"

namespace platform {
namespace {

InputState& State() { return Service<InputState>(); }

bool Has(const std::unordered_set<int>& set, int code) { return set.count(code) > 0; }

int Code(Key key) { return static_cast<int>(key); }

void QueueEvent(InputEvent::Kind kind, int code, bool down, glm::vec2 vector = glm::vec2(0.0f)) {
  InputEvent event;
  event.kind = kind;
  event.code = code;
  event.down = down;
  event.vector = vector;
  State().Queue(std::move(event));
}

void QueueTouch(int64_t source, TouchPhase phase, glm::vec2 position, float pressure) {
  InputEvent event;
  event.kind = InputEvent::Kind::Touch;
  event.source = source;
  event.phase = phase;
  event.vector = position;
  event.value = pressure;
  State().Queue(std::move(event));
}

// SDL's y grows downwards from the top; ours grows upwards from the bottom.
glm::vec2 FromTopLeft(float x, float y) { return {x, static_cast<float>(State().screen.y) - y}; }

// SDL counts left, middle, right as 1, 2, 3; here left is 0, right 1 and middle 2. Other buttons
// give -1, which HandleSdlEvent drops.
int MouseButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

void HandleControllerAxis(const SDL_ControllerAxisEvent& e) {
  // SDL's axis number is cast as it is, so ControllerAxis must keep SDL's order; numbers past its
  // end are ignored.
  if (e.axis >= static_cast<int>(ControllerAxis::Count)) return;
  // A left stick pulled fully down reports 32767, which becomes 1.0 and, after the flip below,
  // -1.0.
  float value = static_cast<float>(e.value) / 32767.0f;
  // Sticks report +y downwards; ours is +y up.
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTY || e.axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
  Input::InjectControllerAxis(static_cast<ControllerAxis>(e.axis), value);
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Input::ScreenSize(e.data1, e.data2);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::NotifyFocus(true);
      break;
    // The release is only queued here, so it takes effect when the queue is applied, while
    // Application is told of the lost focus at once.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys released while unfocused never reach us: let go of everything.
      QueueEvent(InputEvent::Kind::ReleaseAll, 0, false);
      Application::NotifyFocus(false);
      break;
    default:
      break;
  }
}

}  // namespace

bool Input::GetKey(Key key) { return Has(State().keys.held, Code(key)); }
bool Input::GetKeyDown(Key key) { return Has(State().keys.pressed, Code(key)); }
bool Input::GetKeyUp(Key key) { return Has(State().keys.released, Code(key)); }
// Mouse buttons count as keys here and in AnyKeyDown; controller buttons and touches do not.
bool Input::AnyKey() { return !State().keys.held.empty() || !State().mouseButtons.held.empty(); }
bool Input::AnyKeyDown() { return !State().keys.pressed.empty() || !State().mouseButtons.pressed.empty(); }

// An unknown axis name reads as 0, the same as an axis at rest.
float Input::GetAxis(std::string_view name) {
  const InputState::AxisState* axis = State().FindAxis(name);
  return axis != nullptr ? axis->value : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
  const InputState::AxisState* axis = State().FindAxis(name);
  return axis != nullptr ? axis->raw : 0.0f;
}

void Input::DefineAxis(InputAxis axis) { State().DefineAxis(std::move(axis)); }

void Input::ResetInputAxes() {
  // Injected values stay in `injectedAxes`; only the current readings go to zero.
  for (InputState::AxisState& axis : State().axes) axis.value = axis.raw = 0.0f;
}

bool Input::GetMouseButton(int button) { return Has(State().mouseButtons.held, button); }
bool Input::GetMouseButtonDown(int button) { return Has(State().mouseButtons.pressed, button); }
bool Input::GetMouseButtonUp(int button) { return Has(State().mouseButtons.released, button); }
glm::vec2 Input::MousePosition() { return State().mousePosition; }
glm::vec2 Input::MouseDelta() { return State().mouseDelta; }
glm::vec2 Input::MouseScrollDelta() { return State().scroll; }

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  // A bad index gives a default Touch, so an index kept after a finger has lifted does not read
  // past the end.
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<size_t>(index)].touch;
}

void Input::SimulateMouseWithTouches(bool enabled) { State().simulateMouse = enabled; }

float Input::GetControllerAxis(ControllerAxis axis) {
  if (axis == ControllerAxis::Count) return 0.0f;
  return State().controllerAxes[static_cast<size_t>(axis)];
}

bool Input::GetControllerButton(ControllerButton button) {
  return Has(State().controllerButtons.held, static_cast<int>(button));
}
bool Input::GetControllerButtonDown(ControllerButton button) {
  return Has(State().controllerButtons.pressed, static_cast<int>(button));
}
bool Input::GetControllerButtonUp(ControllerButton button) {
  return Has(State().controllerButtons.released, static_cast<int>(button));
}
bool Input::ControllerConnected() { return State().controllersConnected > 0; }

const std::string& Input::InputString() { return State().text; }
const std::string& Input::CompositionString() { return State().composition; }
int Input::CompositionCursor() { return State().compositionCursor; }

void Input::StartTextInput() {
  State().textActive = true;
  // Without SDL video, as in a run with no window, only the flag changes.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void Input::StopTextInput() {
  InputState& state = State();
  state.textActive = false;
  state.composition.clear();
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}

bool Input::TextInputActive() { return State().textActive; }

void Input::ScreenSize(int width, int height) {
  // A size with a zero or negative side is ignored and the last good one stays, because mouse and
  // touch positions are computed from it.
  if (width > 0 && height > 0) State().screen = {width, height};
}

glm::ivec2 Input::ScreenSize() { return State().screen; }

void Input::InjectKey(Key key, bool down) { QueueEvent(InputEvent::Kind::Key, Code(key), down); }
void Input::InjectMouse(glm::vec2 position) { QueueEvent(InputEvent::Kind::MouseMove, 0, false, position); }

void Input::InjectMouse(glm::vec2 position, int button, bool down) {
  // A button out of range drops the whole event, its position included.
  if (button < 0 || button >= InputState::kMouseButtons) return;
  QueueEvent(InputEvent::Kind::MouseButton, button, down, position);
}

void Input::InjectScroll(glm::vec2 delta) { QueueEvent(InputEvent::Kind::Scroll, 0, false, delta); }

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
  QueueTouch(fingerId, phase, position, 1.0f);
}

void Input::InjectText(std::string text) {
  InputEvent event;
  event.kind = InputEvent::Kind::Text;
  event.text = std::move(text);
  State().Queue(std::move(event));
}

void Input::InjectControllerAxis(ControllerAxis axis, float value) {
  if (axis == ControllerAxis::Count) return;
  InputEvent event;
  event.kind = InputEvent::Kind::ControllerAxis;
  event.code = static_cast<int>(axis);
  event.value = value;
  State().Queue(std::move(event));
}

void Input::InjectControllerButton(ControllerButton button, bool down) {
  if (button == ControllerButton::Count) return;
  QueueEvent(InputEvent::Kind::ControllerButton, static_cast<int>(button), down);
}

// A value is stored under the name, replacing any earlier one; nullopt removes it. 1.5 is stored
// as 1.0, and releasing a name that is not injected changes nothing.
void Input::InjectAxis(std::string_view name, std::optional<float> value) {
  auto& injected = State().injectedAxes;
  if (value) {
    injected[std::string(name)] = std::clamp(*value, -1.0f, 1.0f);
  } else if (auto found = injected.find(name); found != injected.end()) {
    injected.erase(found);
    // Released: the axis starts again from rest rather than falling from the injected value.
    if (InputState::AxisState* axis = State().FindAxis(name)) axis->value = axis->raw = 0.0f;
  }
}

void Input::Reset() { State().Reset(); }

void Input::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats the key down event while a key is held; only the first counts as a press.
      if (event.key.repeat != 0) return;
      // Android's back button arrives as AC_BACK and is treated as Escape. The keycode is cast as
      // it is, so Key values must equal SDL's.
      const SDL_Keycode sym = event.key.keysym.sym == SDLK_AC_BACK ? SDLK_ESCAPE : event.key.keysym.sym;
      InjectKey(static_cast<Key>(sym), event.type == SDL_KEYDOWN);
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers come as touches
      InjectMouse(FromTopLeft(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MouseButtonIndex(event.button.button);
      if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) return;
      InjectMouse(FromTopLeft(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), button,
                  event.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
      // With flipped (natural) scrolling SDL reports the opposite sign; this undoes it, so the
      // sign means the same on both settings.
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      InjectScroll(sign * glm::vec2(event.wheel.preciseX, event.wheel.preciseY));
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const glm::ivec2 screen = State().screen;
      // Finger coordinates run from 0 to 1 with y from the top. On a 1920 x 1080 screen, (0.25,
      // 0.25) becomes (480, 810).
      const glm::vec2 position{event.tfinger.x * static_cast<float>(screen.x),
                               (1.0f - event.tfinger.y) * static_cast<float>(screen.y)};
      const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      QueueTouch(event.tfinger.fingerId, phase, position, event.tfinger.pressure);
      return;
    }
    case SDL_TEXTINPUT:
      InjectText(event.text.text);
      return;
    case SDL_TEXTEDITING: {
      InputEvent e;
      e.kind = InputEvent::Kind::Composition;
      e.text = event.edit.text;
      e.code = event.edit.start;
      State().Queue(std::move(e));
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // When a device is added, `which` is a device index; on removal it is an instance id, hence
      // the two different lookups. Only a controller that opens is counted.
      if (SDL_GameControllerOpen(event.cdevice.which) != nullptr) ++State().controllersConnected;
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Null if no open controller has this id, in which case the count stays.
      if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
        SDL_GameControllerClose(pad);
        State().controllersConnected = std::max(0, State().controllersConnected - 1);
      }
      return;
    case SDL_CONTROLLERAXISMOTION:
      HandleControllerAxis(event.caxis);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // As with axes, SDL's number is used directly as the enum value; buttons beyond those
      // ControllerButton knows are dropped.
      if (event.cbutton.button < static_cast<int>(ControllerButton::Count))
        InjectControllerButton(static_cast<ControllerButton>(event.cbutton.button),
                               event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return;
    // Mobile systems send this before the app leaves the screen, and the next one once it is back;
    // the pair becomes pause and resume.
    case SDL_APP_WILLENTERBACKGROUND:
      Application::NotifyPause(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      Application::NotifyPause(false);
      return;
    // SDL sends this when the last window closes or the process is asked to end.
    case SDL_QUIT:
      Application::Quit();
      return;
    default:
      return;
  }
}

}  // namespace platform
