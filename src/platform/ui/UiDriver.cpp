/*
 * Operates the UI by object name, sending pointer and text events through the event system so that
 * widgets react as they would to a player. Each action looks its object up, turns a spot on its
 * rect into a screen point and sends events there. A true result means the object was found and
 * the events were sent, not that the widget responded.
 */
#include "platform/ui/UiDriver.h"

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

EventSystem& Events() { return Service<UiSystem>().Events(); }

// Depth first, skipping inactive subtrees unless asked (a closed list waiting to be
// destroyed keeps its names). A name with '/' is a path from the canvas: "Panel/Ok".
GameObject* FindUnder(Transform& at, std::string_view name, bool inactiveToo) {
  // In a path, each part before the last must be a direct child of the one before it, while the
  // last may lie at any depth. "Panel/Ok" needs Panel directly under the start but finds Ok
  // anywhere below it. If one Panel has no Ok, later siblings of the same name are tried.
  const size_t slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (int i = 0; i < at.ChildCount(); ++i) {
    Transform* child = at.GetChild(i);
    GameObject& object = child->gameObject();
    if (!object.ActiveSelf() && !inactiveToo) continue;
    if (object.Name() == head) {
      if (slash == std::string_view::npos) return &object;
      if (GameObject* found = FindUnder(*child, name.substr(slash + 1), inactiveToo)) return found;
    }
    if (slash == std::string_view::npos)
      if (GameObject* found = FindUnder(*child, name, inactiveToo)) return found;
  }
  return nullptr;
}

GameObject* FindOnCanvases(std::string_view name, bool inactiveToo) {
  UiSystem& ui = Service<UiSystem>();
  ui.Build();  // rects as the player would see them now
  const std::vector<Canvas*> canvases = ui.Canvases();
  // Goes backwards, so a name present on two canvases resolves to the one later in the list.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Transform& canvas = (*it)->transform();
    if (GameObject* found = FindUnder(canvas, name, inactiveToo)) return found;
    // A path may also start at the canvas itself, as the UI dump writes it: "Canvas/Panel/Ok".
    const size_t slash = name.find('/');
    if (slash != std::string_view::npos && canvas.gameObject().Name() == name.substr(0, slash))
      if (GameObject* found = FindUnder(canvas, name.substr(slash + 1), inactiveToo)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* UiDriver::Find(std::string_view name) { return FindOnCanvases(name, false); }

GameObject* UiDriver::FindAny(std::string_view name) { return FindOnCanvases(name, true); }

glm::vec2 UiDriver::PointOf(std::string_view name, glm::vec2 at) {
  GameObject* object = Find(name);
  const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr) return {-1.0f, -1.0f};
  const Rect r = rect->ScreenRect();
  // `at` is a fraction of the rect: with min (100, 50) and size (200, 40), (0.5, 0.5) gives (200,
  // 70).
  return r.min + r.size * at;
}

bool UiDriver::Press(std::string_view name, int pointer) {
  if (Find(name) == nullptr) return false;
  Events().PointerDown(pointer, PointOf(name));
  return true;
}

bool UiDriver::Release(std::string_view name, int pointer) {
  if (Find(name) == nullptr) return false;
  // The name says where the pointer lifts, which may be a different object from the one pressed.
  Events().PointerUp(pointer, PointOf(name));
  return true;
}

bool UiDriver::Click(std::string_view name) {
  if (Find(name) == nullptr) return false;
  // Taken once, before any event, since a handler may move or remove the object. The move comes
  // first so that the widget is hovered before it is pressed, as with a real mouse.
  const glm::vec2 p = PointOf(name);
  Events().PointerMove(kMousePointer, p);
  Events().PointerDown(kMousePointer, p);
  Events().PointerUp(kMousePointer, p);
  return true;
}

bool UiDriver::Type(std::string_view name, std::string_view text) {
  if (!Click(name)) return false;
  // The text is sent without a target, so it relies on the click having given the field focus.
  Events().TextInput(text);
  return true;
}

bool UiDriver::Select(std::string_view name, int index) {
  GameObject* object = Find(name);
  auto* dropdown = object ? object->GetComponent<Dropdown>() : nullptr;
  if (dropdown == nullptr || index < 0 || index >= static_cast<int>(dropdown->Options().size())) return false;
  if (!dropdown->IsExpanded()) Click(name);
  if (!dropdown->IsExpanded()) return false;
  // Bring the option into the list's view first, as a player would scroll to it.
  Service<UiSystem>().Build();  // lay the new list out before scrolling it
  // The position is the index over the last index: option 2 of 5 scrolls to 0.5. A single option
  // is left out, as it would divide by zero.
  if (GameObject* list = dropdown->ListObject(); list != nullptr && dropdown->Options().size() > 1)
    if (auto* scroll = list->GetComponentInChildren<ScrollRect>())
      scroll->VerticalNormalizedPosition(static_cast<float>(index) /
                                         static_cast<float>(dropdown->Options().size() - 1));
  const std::string item =
      "Item " + std::to_string(index) + ": " + dropdown->Options()[static_cast<size_t>(index)].text;
  // The name must match the one the list gives its row. Click looks it up afresh, so its point is
  // measured after the scroll.
  return Click(item);
}

bool UiDriver::Drag(std::string_view name, glm::vec2 from, glm::vec2 to, int steps, int pointer) {
  if (Find(name) == nullptr) return false;
  // Both ends are fixed before the press, because dragging may move the object itself. With 4
  // steps the pointer stops at 0.25, 0.5, 0.75 and 1 of the way; with 0 it is pressed and released
  // without a move.
  const glm::vec2 a = PointOf(name, from), b = PointOf(name, to);
  Events().PointerDown(pointer, a);
  for (int i = 1; i <= steps; ++i)
    Events().PointerMove(pointer, a + (b - a) * (static_cast<float>(i) / steps));
  Events().PointerUp(pointer, b);
  return true;
}

}  // namespace platform::ui
