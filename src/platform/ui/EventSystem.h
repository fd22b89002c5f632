#pragma once
// Routes pointers (the mouse and any number of fingers), keys and text input to the
// widgets of the live canvases. Each pointer keeps the widget it pressed until it is
// released, so a pedal stays held while another finger steers. Keyboard and gamepad
// move a visible focus between selectables; Escape is the back key.
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CallbackOwner.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiKey.h"

namespace platform {
class GameObject;
class Component;
}  // namespace platform

namespace platform::ui {

class Selectable;

class EventSystem {
 public:
  // Pointer input in screen pixels. A finger's id is its touch id; the mouse is kMousePointer.
  void PointerDown(int pointerId, glm::vec2 position);
  void PointerMove(int pointerId, glm::vec2 position);
  void PointerUp(int pointerId, glm::vec2 position);
  // The pointer was lost (a cancelled touch): releases without a click.
  void PointerCancel(int pointerId);
  // Wheel steps at a position (y positive scrolls up).
  void Scroll(glm::vec2 position, glm::vec2 steps);
  void KeyDown(UiKey key, KeyModifiers modifiers = {});
  // Committed text (typed, or an IME's result) for the focused input field.
  void TextInput(std::string_view utf8);
  // The IME's text being composed, not yet committed; empty ends the composition.
  void TextComposition(std::string_view utf8, int cursor);
  // Feeds this frame's platform input (mouse, fingers, keys, controller, text) through
  // the calls above; the UI system runs it in the Input phase, after the input module.
  void PollInput();

  // The focused selectable, or null.
  Selectable* Selected() const;
  // Moves focus; fromKeyboard makes the focus ring visible.
  void SetSelected(Selectable* selectable, bool fromKeyboard = false);
  // Whether the focus ring is shown (focus last moved by keyboard or gamepad).
  bool FocusVisible() const { return focusVisible_; }

  // The back key (Escape, Android back) when no back handler took it; bind a panel's
  // listener to it (onBack.Add(*this, fn)) so it ends with the panel.
  Event<> onBack;
  // A handler that sees the back key before onBack (an open drop-down, a dialog);
  // returning true consumes it. The newest handler is asked first.
  int PushBackHandler(std::function<bool()> handler);
  // The same, bound to a component (a dialog): skipped and dropped once it is destroyed.
  int PushBackHandler(EngineObject& owner, std::function<bool()> handler);
  void RemoveBackHandler(int id);

  // The widget (pointer handler component) pointer id holds, or null.
  Component* PressedBy(int pointerId) const;
  bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }
  // The topmost object whose graphic catches the pointer at a screen position.
  GameObject* Raycast(glm::vec2 position) const;

  // Pixels a pointer must move before a drag takes over from a press.
  float dragThreshold = 12.0f;

  void Register(Selectable* selectable);
  void Unregister(Selectable* selectable);
  const std::vector<Selectable*>& Selectables() const { return selectables_; }

 private:
  struct Pointer {
    Ref<Component> press;  // the handler it pressed
    Ref<Component> dragCandidate;
    Ref<Component> drag;   // set once a drag began
    Ref<Component> hover;  // fingers only: the mouse's is mouseHover_
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    bool clickable = true;  // false once a drag took over
  };
  PointerEvent MakeEvent(int id, const Pointer& p, glm::vec2 position) const;
  void UpdateHover(int id, Ref<Component>& hover, glm::vec2 position);
  void Navigate(MoveDirection direction);
  void Tab(bool backwards);
  bool HandleBack();

  std::map<int, Pointer> pointers_;
  Ref<Component> selected_;
  Ref<Component> mouseHover_;
  bool focusVisible_ = false;
  std::vector<Selectable*> selectables_;
  struct BackHandler {
    int id = 0;
    CallbackOwner owner;
    std::function<bool()> handler;
  };
  std::vector<BackHandler> backHandlers_;
  int nextBackHandler_ = 1;
  // PollInput's memory of the previous frame.
  glm::vec2 lastMouse_{-1.0f};
  bool touchedLastFrame_ = false;
  std::string lastComposition_;
  int lastCompositionCursor_ = 0;
};

}  // namespace platform::ui
