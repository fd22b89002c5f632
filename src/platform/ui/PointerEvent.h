#pragma once
// What the event system tells a widget about a pointer (the mouse or one finger), and
// the interface a component implements to hear it. Each pointer keeps the widget it
// pressed until it is released, so several fingers hold several widgets at once.
#include <glm/vec2.hpp>

namespace platform::ui {

// The mouse is pointer -1; fingers use their touch ids (0 and up).
constexpr int kMousePointer = -1;

struct PointerEvent {
  int pointerId = kMousePointer;
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 delta{0.0f};          // since the last event of this pointer
  glm::vec2 pressPosition{0.0f};  // where it went down
  glm::vec2 scroll{0.0f};         // wheel steps, y up positive
  float time = 0.0f;              // unscaled seconds
};

enum class MoveDirection { Left, Right, Up, Down };

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  // The pointer that pressed this widget was released (over it or not).
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the widget it pressed, without a drag having taken over.
  virtual void OnPointerClick(const PointerEvent&) {}
  // Widgets that want drags (sliders, scroll views) say so; a drag past the threshold
  // goes to the nearest such widget from the pressed one up.
  virtual bool WantsDrag() const { return false; }
  // Widgets that take the drag as soon as the pointer goes down (a slider's handle).
  virtual bool DragsImmediately() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual bool WantsScroll() const { return false; }
  virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace platform::ui
