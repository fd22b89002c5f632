/*
 * Turns touches, mouse, keys, controller buttons and text into calls on UI components. PollInput()
 * reads the input and feeds the other entry points. A pointer position goes through Raycast() to
 * the topmost graphic, then up its parents to a handler; what was pressed, dragged or hovered is
 * remembered for each pointer until it is released or cancelled. Keys and text go to the selected
 * component first, and keys it does not consume drive back handling, submit and focus movement.
 * Components are kept as Ref and checked again before pointer calls, because a callback can
 * disable or destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

bool Live(const Component* c) { return c != nullptr && c->IsActiveAndEnabled(); }

// Null, disabled and non-handler components all give null, so callers need a single test. The cast
// is dynamic because PointerHandler is a separate base beside the component classes, as in
// ColorPicker.
PointerHandler* AsHandler(Component* c) { return Live(c) ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// From the hit object up, the first live pointer handler that passes `want`.
template <class Want>
Component* FindHandler(GameObject* hit, Want want) {
  // Climbing lets a hit on a button's label reach the button. The canvas object itself is still
  // tried before the climb stops, so a nested canvas does not pass events to the one around it.
  for (Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->Parent()) {
    for (const auto& c : t->gameObject().Components())
      if (PointerHandler* h = AsHandler(c.get()); h != nullptr && want(*h)) return c.get();
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return nullptr;
}

Component* AnyHandler(GameObject* hit) {
  return FindHandler(hit, [](PointerHandler&) { return true; });
}

}  // namespace

PointerEvent EventSystem::MakeEvent(int id, const Pointer& p, glm::vec2 position) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = position;
  // Relative to the last position stored for the pointer, so callers must build the event before
  // they update p.last.
  e.delta = position - p.last;
  e.pressPosition = p.pressPosition;
  // Without an Engine the time is 0, so events can still be made.
  e.time = Engine::Exists() ? static_cast<float>(Time::UnscaledNow()) : 0.0f;
  return e;
}

GameObject* EventSystem::Raycast(glm::vec2 position) const {
  const UiSystem* ui = FindService<UiSystem>();
  if (ui == nullptr) return nullptr;
  const std::vector<Canvas*> canvases = ui->Canvases();
  // Walks canvases and their hits backwards, because what is drawn last lies on top. The
  // rectangles come from each canvas's last build.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if ((*canvas)->renderMode == CanvasRenderMode::WorldSpace) continue;  // its pixels are not the screen's
    const auto& hits = (*canvas)->Hits();
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
      Graphic* g = hit->graphic.Get();
      // The live check matters between builds: a drop-down list hidden this frame is still in the
      // hits but must no longer catch the pointer.
      if (!Live(g) || !hit->rect.Contains(position) || !hit->clip.Contains(position)) continue;
      return &g->gameObject();
    }
  }
  return nullptr;
}

void EventSystem::UpdateHover(int id, Ref<Component>& hover, glm::vec2 position) {
  Component* now = AnyHandler(Raycast(position));
  Component* before = hover.Get();
  // Moving between graphics that lead to the same handler raises nothing.
  if (now == before) return;
  PointerEvent e;
  e.pointerId = id;
  e.position = position;
  if (PointerHandler* h = AsHandler(before)) h->OnPointerExit(e);
  // Stored between exit and enter, so the enter callback already finds the new state. Over empty
  // space this stores null.
  hover = Ref<Component>(now);
  if (PointerHandler* h = AsHandler(now)) h->OnPointerEnter(e);
}

void EventSystem::PointerDown(int id, glm::vec2 position) {
  // The id is still down, so its release did not arrive. Cancelling first lets the old press and
  // drag end properly.
  if (pointers_.count(id)) PointerCancel(id);
  Pointer& p = pointers_[id];
  // Both start at the press, so the first event has a delta of 0.
  p.pressPosition = p.last = position;
  GameObject* hit = Raycast(position);
  // The mouse hovers on its own; a finger is over what it touches while it is down.
  UpdateHover(id, id == kMousePointer ? mouseHover_ : p.hover, position);
  Component* press = AnyHandler(hit);
  p.press = Ref<Component>(press);
  const PointerEvent e = MakeEvent(id, p, position);
  if (PointerHandler* h = AsHandler(press)) h->OnPointerDown(e);

  Selectable* selectable = nullptr;
  for (Transform* t = hit ? &hit->transform() : nullptr; t != nullptr && selectable == nullptr;
       t = t->Parent())
    selectable = t->gameObject().GetComponent<Selectable>();
  // A press on nothing selectable clears the selection, while a press on a non-interactable one
  // leaves it alone. Passing false also turns the keyboard focus mark off.
  if (selectable == nullptr || selectable->IsInteractable()) SetSelected(selectable, false);

  // Looked up separately from the press, since the two can differ: a button inside a scroll list
  // takes the press while the list takes the drag.
  Component* dragger = FindHandler(hit, [](PointerHandler& h) { return h.WantsDrag(); });
  // An immediate dragger such as ColorPicker begins on the press itself, so a plain tap already
  // picks a colour. Others wait as a candidate until PointerMove() passes the threshold.
  if (PointerHandler* d = AsHandler(dragger); d != nullptr && d->DragsImmediately()) {
    p.drag = Ref<Component>(dragger);
    d->OnBeginDrag(e);
  } else {
    p.dragCandidate = Ref<Component>(dragger);
  }
}

void EventSystem::PointerMove(int id, glm::vec2 position) {
  // The mouse hovers with no button down; a finger keeps the hover it got when it touched.
  if (id == kMousePointer) UpdateHover(id, mouseHover_, position);
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  const PointerEvent e = MakeEvent(id, p, position);
  // Measured from the press and not from the last position, so slow movement adds up. With a
  // threshold of 10, steps of 4 pixels in one direction start the drag on the third, at 12.
  if (!p.drag && p.dragCandidate && glm::length(position - p.pressPosition) > dragThreshold) {
    Component* dragger = p.dragCandidate.Get();
    if (PointerHandler* d = AsHandler(dragger)) {
      p.drag = p.dragCandidate;
      if (p.press.Get() != dragger) {  // the drag takes over: the pressed button lets go, no click
        if (PointerHandler* h = AsHandler(p.press.Get())) h->OnPointerUp(e);
        p.press = Ref<Component>();
      }
      // Applies even when the dragger is the pressed component itself: once dragged, the release
      // is no click.
      p.clickable = false;
      d->OnBeginDrag(e);
    }
  }
  // The move that begins a drag also delivers its first OnDrag.
  if (PointerHandler* d = AsHandler(p.drag.Get())) d->OnDrag(e);
  // Updated last, because the event's delta was taken from the old value.
  p.last = position;
}

void EventSystem::PointerUp(int id, glm::vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before any callback, so handlers that start or cancel pointers cannot
  // invalidate what is used here, and PressedBy() already gives null for this id.
  Pointer p = it->second;
  pointers_.erase(it);
  const PointerEvent e = MakeEvent(id, p, position);
  Component* press = p.press.Get();
  if (PointerHandler* h = AsHandler(press)) {
    h->OnPointerUp(e);
    // A click needs the release to land on the same handler as the press, with no threshold drag
    // in between. It follows OnPointerUp and comes before OnEndDrag.
    if (p.clickable && AnyHandler(Raycast(position)) == press) h->OnPointerClick(e);
  }
  if (PointerHandler* d = AsHandler(p.drag.Get())) d->OnEndDrag(e);
  // Ends a finger's hover. The mouse keeps its own in mouseHover_, so it stays over the component
  // after the button is released.
  if (PointerHandler* h = AsHandler(p.hover.Get())) h->OnPointerExit(e);
}

void EventSystem::PointerCancel(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer p = it->second;
  pointers_.erase(it);
  // A cancel brings no position, so the last known one is used. Press, drag and hover end as on a
  // release, but without a click.
  const PointerEvent e = MakeEvent(id, p, p.last);
  if (PointerHandler* h = AsHandler(p.press.Get())) h->OnPointerUp(e);
  if (PointerHandler* d = AsHandler(p.drag.Get())) d->OnEndDrag(e);
  if (PointerHandler* h = AsHandler(p.hover.Get())) h->OnPointerExit(e);
}

void EventSystem::Scroll(glm::vec2 position, glm::vec2 steps) {
  // Handlers that do not want scrolling are passed over, so the wheel over a button still reaches
  // the scroll list around it.
  Component* target = FindHandler(Raycast(position), [](PointerHandler& h) { return h.WantsScroll(); });
  if (PointerHandler* h = AsHandler(target)) {
    PointerEvent e;
    e.position = position;
    e.scroll = steps;
    h->OnScroll(e);
  }
}

Component* EventSystem::PressedBy(int id) const {
  auto it = pointers_.find(id);
  // Null means either that the pointer is not down or that nothing live is held by it.
  return it == pointers_.end() ? nullptr : it->second.press.Get();
}

Selectable* EventSystem::Selected() const {
  // The cast holds because selected_ is only ever filled from a Selectable. A disabled one counts
  // as no selection.
  auto* s = static_cast<Selectable*>(selected_.Get());
  return Live(s) ? s : nullptr;
}

void EventSystem::SetSelected(Selectable* selectable, bool fromKeyboard) {
  // Set before the early return, so clicking the component that is already selected still hides
  // the keyboard focus mark.
  focusVisible_ = fromKeyboard && selectable != nullptr;
  Selectable* before = Selected();
  if (before == selectable) return;
  // Stored before the callbacks, so both of them see the new selection.
  selected_ = Ref<Component>(selectable);
  if (before) before->OnDeselect();
  if (selectable) selectable->OnSelect();
}

// For callers that manage the lifetime themselves: keep the returned id and pass it to
// RemoveBackHandler(), as Dropdown::Hide() does.
int EventSystem::PushBackHandler(std::function<bool()> handler) {
  backHandlers_.push_back({nextBackHandler_, CallbackOwner(), std::move(handler)});
  return nextBackHandler_++;
}

// Tied to an owner: HandleBack() skips and drops the entry once the owner is no longer alive.
int EventSystem::PushBackHandler(EngineObject& owner, std::function<bool()> handler) {
  backHandlers_.push_back({nextBackHandler_, CallbackOwner(owner), std::move(handler)});
  return nextBackHandler_++;
}

void EventSystem::RemoveBackHandler(int id) {
  std::erase_if(backHandlers_, [id](const BackHandler& entry) { return entry.id == id; });
}

bool EventSystem::HandleBack() {
  std::erase_if(backHandlers_, [](const BackHandler& entry) { return !entry.owner.Alive(); });
  // Copy: a handler may remove itself (a drop-down closing).
  const auto handlers = backHandlers_;
  // The newest handler goes first, and one that returns false passes the key to the next older.
  // The owner is checked again because a handler run earlier in this loop may have destroyed it.
  // If none takes the key, onBack is raised.
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
    if (it->owner.Alive() && it->handler()) return true;
  onBack.Invoke();
  return true;
}

void EventSystem::KeyDown(UiKey key, KeyModifiers modifiers) {
  // The selected component sees every key first, even Back and Tab, and returning true keeps the
  // key from its usual meaning.
  if (Selectable* s = Selected(); s != nullptr && s->OnKey(key, modifiers)) return;
  switch (key) {
    case UiKey::Back:
      HandleBack();
      return;
    case UiKey::Submit:
      if (Selectable* s = Selected()) s->OnSubmit();
      return;
    case UiKey::Tab:
      Tab(modifiers.shift);
      return;
    case UiKey::Left:
    case UiKey::Right:
    case UiKey::Up:
    case UiKey::Down: {
      const MoveDirection direction = key == UiKey::Left    ? MoveDirection::Left
                                      : key == UiKey::Right ? MoveDirection::Right
                                      : key == UiKey::Up    ? MoveDirection::Up
                                                            : MoveDirection::Down;
      // Arrows are offered to the component before they move the focus, so one that uses a
      // direction itself can keep it.
      if (Selectable* s = Selected(); s != nullptr && s->OnMove(direction)) {
        focusVisible_ = true;
        return;
      }
      Navigate(direction);
      return;
    }
    // Editing keys such as Backspace or Home have no meaning beyond the selected component.
    default:
      return;
  }
}

void EventSystem::TextInput(std::string_view utf8) {
  if (Selectable* s = Selected()) s->OnTextInput(utf8);
}

void EventSystem::TextComposition(std::string_view utf8, int cursor) {
  if (Selectable* s = Selected()) s->OnTextComposition(utf8, cursor);
}

void EventSystem::Register(Selectable* s) {
  // Adding twice has no effect. The list holds plain pointers, so a Selectable must be
  // unregistered before it is destroyed.
  if (std::find(selectables_.begin(), selectables_.end(), s) == selectables_.end()) selectables_.push_back(s);
}

void EventSystem::Unregister(Selectable* s) {
  std::erase(selectables_, s);
  // Drops the selection without calling OnDeselect and leaves focusVisible_ as it was.
  if (selected_.Get() == s) selected_ = Ref<Component>();
  // Lets go of presses and drags too, so a later release raises neither a click nor an end of drag
  // on it.
  for (auto& [id, p] : pointers_) {
    if (p.press.Get() == s) p.press = Ref<Component>();
    if (p.drag.Get() == s) p.drag = Ref<Component>();
  }
}

namespace {

glm::vec2 CenterOf(const Selectable& s) {
  const auto* rect = s.gameObject().GetComponent<RectTransform>();
  return rect ? rect->ScreenRect().Center() : glm::vec2(0.0f);
}

bool Navigable(const Selectable& s) {
  const auto* rect = s.gameObject().GetComponent<RectTransform>();
  // A width of 0 means there is no visible place to move the focus to.
  return s.IsInteractable() && rect != nullptr && rect->ScreenRect().size.x > 0.0f;
}

}  // namespace

void EventSystem::Navigate(MoveDirection direction) {
  Selectable* current = Selected();
  if (current == nullptr) {
    // Nothing focused yet: the top-left-most selectable takes focus.
    Selectable* first = nullptr;
    // Height counts a hundred times more than the horizontal position: a centre at (500, 100)
    // scores 105 and loses to one at (0, 104), which scores 104.
    for (Selectable* s : selectables_)
      if (Navigable(*s) && (first == nullptr || CenterOf(*s).y + CenterOf(*s).x * 0.01f <
                                                    CenterOf(*first).y + CenterOf(*first).x * 0.01f))
        first = s;
    if (first) SetSelected(first, true);
    return;
  }
  const glm::vec2 d = direction == MoveDirection::Left    ? glm::vec2(-1, 0)
                      : direction == MoveDirection::Right ? glm::vec2(1, 0)
                      : direction == MoveDirection::Up    ? glm::vec2(0, -1)
                                                          : glm::vec2(0, 1);
  const glm::vec2 from = CenterOf(*current);
  const Canvas* canvas = current->gameObject().GetComponentInParent<Canvas>();
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : selectables_) {
    // Focus moves only within the current component's own canvas.
    if (s == current || !Navigable(*s) || s->gameObject().GetComponentInParent<Canvas>() != canvas) continue;
    const glm::vec2 v = CenterOf(*s) - from;
    const float along = glm::dot(v, d);
    // Skips what lies behind, level or at the same spot, which also keeps the division below away
    // from zero.
    if (along <= 0.5f) continue;
    // Prefer near and straight ahead: along / distance squared.
    const float score = along / glm::dot(v, v);
    // For a move right, a centre 100 pixels straight ahead scores 100 / 10000 = 0.01, while one 80
    // ahead and 60 aside scores 80 / 10000 = 0.008 and loses. On a tie the one registered earlier
    // stays.
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  if (best) SetSelected(best, true);
  // Shows the focus mark even when nothing lies that way, so the key press still reveals where the
  // focus is.
  focusVisible_ = true;
}

void EventSystem::Tab(bool backwards) {
  std::vector<Selectable*> order;
  for (Selectable* s : selectables_)
    if (Navigable(*s)) order.push_back(s);
  if (order.empty()) return;
  // Reading order: rows top to bottom, then left to right.
  std::stable_sort(order.begin(), order.end(), [](Selectable* a, Selectable* b) {
    const glm::vec2 ca = CenterOf(*a), cb = CenterOf(*b);
    return std::abs(ca.y - cb.y) > 4.0f ? ca.y < cb.y : ca.x < cb.x;
  });
  auto it = std::find(order.begin(), order.end(), Selected());
  // With nothing in the order selected, both directions start at the first entry.
  size_t index = 0;
  if (it != order.end()) {
    const size_t at = static_cast<size_t>(it - order.begin());
    // Wraps at both ends. Adding the size before subtracting 1 keeps the unsigned value from going
    // below zero: with 5 entries, backwards from 0 gives 4.
    index = backwards ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
  }
  SetSelected(order[index], true);
}

void EventSystem::PollInput() {
  // The input module counts pixels from the bottom left, +y up; the UI from the top left.
  const UiSystem* ui = FindService<UiSystem>();
  const glm::vec2 screen = ui ? ui->ScreenSize() : glm::vec2(Input::ScreenSize());
  const glm::vec2 inputSize = glm::vec2(Input::ScreenSize());
  // The UI's screen size can differ from the input's, so positions are scaled as well; a size of
  // zero falls back to a factor of 1.
  const glm::vec2 toUi = inputSize.x > 0.0f && inputSize.y > 0.0f ? screen / inputSize : glm::vec2(1.0f);
  // With input at 1920 by 1080 and a UI of 960 by 540, y 1000 flips to 80 and scales to 40.
  auto fromInput = [&](glm::vec2 p) { return glm::vec2(p.x, inputSize.y - p.y) * toUi; };

  const int touches = Input::TouchCount();
  for (int i = 0; i < touches; ++i) {
    const Touch touch = Input::GetTouch(i);
    const glm::vec2 p = fromInput(touch.position);
    switch (touch.phase) {
      case TouchPhase::Began:
        PointerDown(touch.fingerId, p);
        break;
      case TouchPhase::Moved:
        PointerMove(touch.fingerId, p);
        break;
      case TouchPhase::Ended:
        PointerUp(touch.fingerId, p);
        break;
      case TouchPhase::Canceled:
        PointerCancel(touch.fingerId);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  // The first finger also drives the mouse: while fingers are about, the mouse is theirs.
  if (touches == 0 && !touchedLastFrame_) {
    const glm::vec2 mouse = fromInput(Input::MousePosition());
    // Sent before the buttons, so hover is up to date when a press arrives, and only when the
    // position changed.
    if (mouse != lastMouse_) PointerMove(kMousePointer, mouse);
    lastMouse_ = mouse;
    // Down comes before up, so a click that starts and ends within one frame is still complete.
    if (Input::GetMouseButtonDown(0)) PointerDown(kMousePointer, mouse);
    if (Input::GetMouseButtonUp(0)) PointerUp(kMousePointer, mouse);
    if (const glm::vec2 wheel = Input::MouseScrollDelta(); wheel != glm::vec2(0.0f)) Scroll(mouse, wheel);
  }
  // Keeps the mouse muted for one more frame after the last finger lifts, so a release that the
  // finger causes on the mouse is not handled a second time.
  touchedLastFrame_ = touches > 0;

  const KeyModifiers mods{Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift),
                          Input::GetKey(Key::LeftControl) || Input::GetKey(Key::RightControl)};
  const std::pair<Key, UiKey> keys[] = {
      {Key::LeftArrow, UiKey::Left},     {Key::RightArrow, UiKey::Right}, {Key::UpArrow, UiKey::Up},
      {Key::DownArrow, UiKey::Down},     {Key::Tab, UiKey::Tab},          {Key::Return, UiKey::Submit},
      {Key::KeypadEnter, UiKey::Submit}, {Key::Escape, UiKey::Back},      {Key::Backspace, UiKey::Backspace},
      {Key::Delete, UiKey::Delete},      {Key::Home, UiKey::Home},        {Key::End, UiKey::End}};
  for (const auto& [key, uiKey] : keys)
    if (Input::GetKeyDown(key)) KeyDown(uiKey, mods);
  // Sent only with Ctrl held; the letters themselves arrive as text further down.
  if (mods.ctrl && Input::GetKeyDown(Key::A)) KeyDown(UiKey::SelectAll, mods);
  if (mods.ctrl && Input::GetKeyDown(Key::V)) KeyDown(UiKey::Paste, mods);
  const std::pair<ControllerButton, UiKey> buttons[] = {
      {ControllerButton::DpadLeft, UiKey::Left}, {ControllerButton::DpadRight, UiKey::Right},
      {ControllerButton::DpadUp, UiKey::Up},     {ControllerButton::DpadDown, UiKey::Down},
      {ControllerButton::A, UiKey::Submit},      {ControllerButton::B, UiKey::Back}};
  for (const auto& [button, uiKey] : buttons)
    if (Input::GetControllerButtonDown(button)) KeyDown(uiKey);

  // An IME's composition first, then what was committed this frame.
  const std::string& composition = Input::CompositionString();
  // The change to an empty composition is sent as well, which tells the component that composing
  // has ended. A moved cursor alone also counts as a change.
  if (composition != lastComposition_ || Input::CompositionCursor() != lastCompositionCursor_) {
    lastComposition_ = composition;
    lastCompositionCursor_ = Input::CompositionCursor();
    TextComposition(composition, lastCompositionCursor_);
  }
  // Comes after the keys, so text typed in the same frame as Tab goes to the newly selected
  // component.
  if (!Input::InputString().empty()) TextInput(Input::InputString());
}

}  // namespace platform::ui
