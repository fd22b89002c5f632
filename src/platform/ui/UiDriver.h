#pragma once
// Drives widgets by object name, as a player would, for tests and scripted runs: the
// pointer events go through the event system at the widget's place on screen, so
// anything covering the widget catches them just as it would a finger.
#include <glm/vec2.hpp>
#include <string_view>

#include "platform/core/GameObject.h"

namespace platform::ui {

class UiDriver {
 public:
  // An object active in the hierarchy under a live canvas, by name or "a/b" path (from the
  // canvas, or starting with the canvas's own name); null if none.
  static GameObject* Find(std::string_view name);
  // The same search over every object under a live canvas, active or not (a hidden panel).
  static GameObject* FindAny(std::string_view name);
  // The screen position of a point of the object's rect (0..1 each way; centre by default).
  static glm::vec2 PointOf(std::string_view name, glm::vec2 at = {0.5f, 0.5f});

  // Finger `pointer` goes down on (or comes up from) the object's centre. False if not found.
  static bool Press(std::string_view name, int pointer = 0);
  static bool Release(std::string_view name, int pointer = 0);
  // Press and release with the mouse.
  static bool Click(std::string_view name);
  // Focuses the field and types text (as committed text input).
  static bool Type(std::string_view name, std::string_view text);
  // Opens a drop-down and taps the option at index.
  static bool Select(std::string_view name, int index);
  // Drags a finger across the object from one point of its rect to another (0..1 each way).
  static bool Drag(std::string_view name, glm::vec2 from, glm::vec2 to, int steps = 8, int pointer = 0);
};

}  // namespace platform::ui
