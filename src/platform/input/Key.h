// Keyboard keys. The values are SDL key codes, so any SDL key converts with static_cast.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Key : int32_t {
  None = SDLK_UNKNOWN,
  Escape = SDLK_ESCAPE,  // also the back key (Android's back button arrives as Escape)
  Return = SDLK_RETURN,
  Backspace = SDLK_BACKSPACE,
  Tab = SDLK_TAB,
  Space = SDLK_SPACE,
  Delete = SDLK_DELETE,
  Insert = SDLK_INSERT,
  Home = SDLK_HOME,
  End = SDLK_END,
  PageUp = SDLK_PAGEUP,
  PageDown = SDLK_PAGEDOWN,
  UpArrow = SDLK_UP,
  DownArrow = SDLK_DOWN,
  LeftArrow = SDLK_LEFT,
  RightArrow = SDLK_RIGHT,
  LeftShift = SDLK_LSHIFT,
  RightShift = SDLK_RSHIFT,
  LeftControl = SDLK_LCTRL,
  RightControl = SDLK_RCTRL,
  LeftAlt = SDLK_LALT,
  RightAlt = SDLK_RALT,
  Minus = SDLK_MINUS,
  Equals = SDLK_EQUALS,
  Comma = SDLK_COMMA,
  Period = SDLK_PERIOD,
  Slash = SDLK_SLASH,
  Alpha0 = SDLK_0,
  Alpha1 = SDLK_1,
  Alpha2 = SDLK_2,
  Alpha3 = SDLK_3,
  Alpha4 = SDLK_4,
  Alpha5 = SDLK_5,
  Alpha6 = SDLK_6,
  Alpha7 = SDLK_7,
  Alpha8 = SDLK_8,
  Alpha9 = SDLK_9,
  A = SDLK_a,
  B = SDLK_b,
  C = SDLK_c,
  D = SDLK_d,
  E = SDLK_e,
  F = SDLK_f,
  G = SDLK_g,
  H = SDLK_h,
  I = SDLK_i,
  J = SDLK_j,
  K = SDLK_k,
  L = SDLK_l,
  M = SDLK_m,
  N = SDLK_n,
  O = SDLK_o,
  P = SDLK_p,
  Q = SDLK_q,
  R = SDLK_r,
  S = SDLK_s,
  T = SDLK_t,
  U = SDLK_u,
  V = SDLK_v,
  W = SDLK_w,
  X = SDLK_x,
  Y = SDLK_y,
  Z = SDLK_z,
  F1 = SDLK_F1,
  F2 = SDLK_F2,
  F3 = SDLK_F3,
  F4 = SDLK_F4,
  F5 = SDLK_F5,
  F6 = SDLK_F6,
  F7 = SDLK_F7,
  F8 = SDLK_F8,
  F9 = SDLK_F9,
  F10 = SDLK_F10,
  F11 = SDLK_F11,
  F12 = SDLK_F12,
  KeypadEnter = SDLK_KP_ENTER,
};

// A key by its SDL name ("Escape", "Return", "Left", "A", "F5", "Keypad Enter"; letters in
// either case); nullopt for a name SDL does not know.
std::optional<Key> KeyFromName(std::string_view name);
// SDL's name of a key ("" for an unknown one).
std::string KeyName(Key key);

// Game controller axes (values -1..1; triggers 0..1; sticks' +Y is up).
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

// Game controller buttons, in SDL's order.
enum class ControllerButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

}  // namespace platform
