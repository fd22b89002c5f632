#pragma once
// Keys the UI reacts to, whatever device sent them (keyboard, gamepad, a script).
namespace platform::ui {

enum class UiKey { Left, Right, Up, Down, Tab, Submit, Back, Backspace, Delete, Home, End, SelectAll, Paste };

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
};

}  // namespace platform::ui
