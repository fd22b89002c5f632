// Keyboard, mouse, touches, game controllers and text for the current frame.
//
// Events (from SDL or injected) are queued as they arrive and applied at the start of the next
// frame, in the engine's Input phase, so everything a frame reads is consistent. "Down" and "Up"
// are true only during the frame in which they happened. Positions are in pixels with the
// origin at the bottom-left of the screen and +y up.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputAxis.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

union SDL_Event;

namespace platform {

class Input {
 public:
  // Systems that feed events in the Input phase (a window's SDL pump) should use a lower order.
  static constexpr int kPhaseOrder = 100;

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool AnyKey();
  static bool AnyKeyDown();

  // A smoothed axis value in -1..1 ("Horizontal", "Vertical", "Mouse X", "Mouse Y"); 0 if unknown.
  static float GetAxis(std::string_view name);
  // The same axis without smoothing: -1, 0 or 1 from keys, or the controller's value.
  static float GetAxisRaw(std::string_view name);
  // Adds or replaces a named axis.
  static void DefineAxis(InputAxis axis);
  // Sets every axis back to 0 (e.g. after a pause).
  static void ResetInputAxes();

  // Mouse buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MousePosition();
  static glm::vec2 MouseDelta();
  // Wheel movement this frame (+y away from the user).
  static glm::vec2 MouseScrollDelta();

  static int TouchCount();
  // The i-th touch of this frame (in the order the fingers went down); a default Touch if out of range.
  static Touch GetTouch(int index);
  // The first finger also drives mouse button 0 and the mouse position (on by default).
  static void SimulateMouseWithTouches(bool enabled);

  static float GetControllerAxis(ControllerAxis axis);
  static bool GetControllerButton(ControllerButton button);
  static bool GetControllerButtonDown(ControllerButton button);
  static bool GetControllerButtonUp(ControllerButton button);
  static bool ControllerConnected();

  // Text typed this frame (UTF-8), for text fields.
  static const std::string& InputString();
  // The IME's text still being composed, and the cursor in it.
  static const std::string& CompositionString();
  static int CompositionCursor();
  // Turns the platform's text input (and its on-screen keyboard or IME) on or off.
  static void StartTextInput();
  static void StopTextInput();
  static bool TextInputActive();

  // Screen size in pixels, for flipping SDL's top-left coordinates (the window sets it).
  static void ScreenSize(int width, int height);
  static glm::ivec2 ScreenSize();

  // Translates one SDL event (keys, mouse, fingers, controllers, text, window focus, quit).
  static void HandleSdlEvent(const SDL_Event& event);

  // Injection for tests and scripted runs; applied at the start of the next frame like real events.
  static void InjectKey(Key key, bool down);
  static void InjectMouse(glm::vec2 position);
  static void InjectMouse(glm::vec2 position, int button, bool down);
  static void InjectScroll(glm::vec2 delta);
  static void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
  static void InjectText(std::string text);
  static void InjectControllerAxis(ControllerAxis axis, float value);
  static void InjectControllerButton(ControllerButton button, bool down);
  // Holds a named axis at `value` (both GetAxis and GetAxisRaw) until released with nullopt,
  // which sets it back to rest.
  static void InjectAxis(std::string_view name, std::optional<float> value);

  // Forgets every held key, button, touch and injected axis.
  static void Reset();
};

}  // namespace platform
