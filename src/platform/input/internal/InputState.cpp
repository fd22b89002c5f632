/*
 * Turns queued input events into the state one frame sees, and moves the named axes along with it.
 * BeginFrame runs as an Input phase system: it clears what belonged to the last frame, applies the
 * queue in arrival order, and then computes the axes, which read the keys, mouse movement and
 * sticks just updated. Touch events keep a record per finger and can also drive a simulated mouse
 * by feeding mouse events straight into Apply. Held buttons, positions and stick values carry over
 * between frames, while presses, releases, deltas and committed text do not.
 */
#include "platform/input/internal/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

float MoveTowards(float value, float target, float maxStep) {
  // Returning target itself for the last step stops the value from overshooting and swinging
  // around it.
  if (std::abs(target - value) <= maxStep) return target;
  return value + (target > value ? maxStep : -maxStep);
}

std::vector<InputAxis> DefaultAxes() {
  InputAxis horizontal;
  horizontal.name = "Horizontal";
  horizontal.negative = Key::LeftArrow;
  horizontal.positive = Key::RightArrow;
  horizontal.altNegative = Key::A;
  horizontal.altPositive = Key::D;
  horizontal.controllerAxis = ControllerAxis::LeftX;
  InputAxis vertical = horizontal;
  vertical.name = "Vertical";
  vertical.negative = Key::DownArrow;
  vertical.positive = Key::UpArrow;
  vertical.altNegative = Key::S;
  vertical.altPositive = Key::W;
  vertical.controllerAxis = ControllerAxis::LeftY;
  InputAxis mouseX;
  mouseX.name = "Mouse X";
  mouseX.sensitivity = 0.1f;
  mouseX.mouseAxis = 0;
  InputAxis mouseY = mouseX;
  mouseY.name = "Mouse Y";
  mouseY.mouseAxis = 1;
  return {horizontal, vertical, mouseX, mouseY};
}

}  // namespace

void InputState::Buttons::Press(int code) {
  // A down event for a code already held, such as key repeat, does not count as a new press.
  if (held.insert(code).second) pressed.insert(code);
}

void InputState::Buttons::Release(int code) {
  // A release without a matching press, for example after Reset, is ignored.
  if (held.erase(code) > 0) released.insert(code);
}

void InputState::Buttons::ReleaseAll() {
  for (int code : held) released.insert(code);
  held.clear();
}

void InputState::Buttons::NewFrame() {
  pressed.clear();
  released.clear();
}

InputState::InputState() {
  for (InputAxis& axis : DefaultAxes()) DefineAxis(std::move(axis));
  // The callback captures this, so the destructor has to remove the system before the object goes
  // away.
  systemId_ = Engine::Current().AddSystem(
      LoopPhase::Input, [this] { BeginFrame(Time::UnscaledDeltaTime()); }, Input::kPhaseOrder);
}

InputState::~InputState() { Engine::Current().RemoveSystem(systemId_); }

void InputState::BeginFrame(float unscaledDelta) {
  keys.NewFrame();
  mouseButtons.NewFrame();
  controllerButtons.NewFrame();
  mouseDelta = glm::vec2(0.0f);
  scroll = glm::vec2(0.0f);
  text.clear();
  NewTouchFrame();
  std::vector<InputEvent> events = std::move(queue_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly before new events
  // arrive.
  queue_.clear();
  for (const InputEvent& event : events) Apply(event);
  UpdateAxes(unscaledDelta);
}

// Drops held buttons without reporting them as released. Axis definitions and the mouse position
// stay.
void InputState::Reset() {
  queue_.clear();
  keys = {};
  mouseButtons = {};
  controllerButtons = {};
  touches.clear();
  mouseFinger_ = -1;
  controllerAxes.fill(0.0f);
  injectedAxes.clear();
  text.clear();
  composition.clear();
  for (AxisState& axis : axes) axis.value = axis.raw = 0.0f;
}

void InputState::NewTouchFrame() {
  // Finished touches go first, since they have had their frame. Doing this after the loop below
  // would erase a pending end before anyone could see it.
  std::erase_if(touches, [](const TouchRecord& r) {
    return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
  });
  for (TouchRecord& r : touches) {
    r.touch.deltaPosition = glm::vec2(0.0f);
    if (r.pendingEnd) {
      r.touch.phase = *r.pendingEnd;
      r.pendingEnd.reset();
    } else {
      r.touch.phase = TouchPhase::Stationary;
    }
  }
}

void InputState::Apply(const InputEvent& event) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::Key:
      event.down ? keys.Press(event.code) : keys.Release(event.code);
      break;
    case Kind::MouseMove:
      // Summing against the last position keeps several moves in one frame: x going 10, 14, 20
      // gives 4 + 6 = 10.
      mouseDelta += event.vector - mousePosition;
      mousePosition = event.vector;
      break;
    case Kind::MouseButton:
      mouseDelta += event.vector - mousePosition;
      mousePosition = event.vector;
      event.down ? mouseButtons.Press(event.code) : mouseButtons.Release(event.code);
      break;
    case Kind::Scroll:
      scroll += event.vector;
      break;
    case Kind::Touch:
      ApplyTouch(event);
      break;
    case Kind::Text:
      text += event.text;
      composition.clear();
      break;
    case Kind::Composition:
      composition = event.text;
      compositionCursor = event.code;
      break;
    case Kind::ControllerAxis:
      controllerAxes[static_cast<size_t>(event.code)] = std::clamp(event.value, -1.0f, 1.0f);
      break;
    case Kind::ControllerButton:
      event.down ? controllerButtons.Press(event.code) : controllerButtons.Release(event.code);
      break;
    case Kind::ReleaseAll:
      keys.ReleaseAll();
      mouseButtons.ReleaseAll();
      controllerButtons.ReleaseAll();
      break;
  }
}

int InputState::FreeFingerId() const {
  // Takes the lowest id not in use: with 0 and 2 present the result is 1. A touch that ended this
  // frame still occupies its id.
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches.begin(), touches.end(),
                                  [id](const TouchRecord& r) { return r.touch.fingerId == id; });
    if (!used) return id;
  }
}

void InputState::ApplyTouch(const InputEvent& event) {
  // Matches only a finger that is still down, so the same source can end and begin again within
  // one frame as a separate record.
  auto found = std::find_if(touches.begin(), touches.end(), [&](const TouchRecord& r) {
    return r.source == event.source && r.touch.phase != TouchPhase::Ended &&
           r.touch.phase != TouchPhase::Canceled && !r.pendingEnd;
  });
  // The first finger to go down while no other drives the mouse takes it over, and keeps it until
  // it lifts.
  const bool drivesMouse = simulateMouse && (mouseFinger_ == event.source ||
                                             (mouseFinger_ < 0 && event.phase == TouchPhase::Began));
  if (event.phase == TouchPhase::Began) {
    if (found == touches.end()) {
      TouchRecord record;
      record.source = event.source;
      record.touch.fingerId = FreeFingerId();
      record.touch.position = event.vector;
      record.touch.pressure = event.value;
      touches.push_back(record);
    }
    if (drivesMouse) {
      mouseFinger_ = event.source;
      // Applied directly rather than queued, so the mouse press shows in the same frame as the
      // touch.
      Apply({InputEvent::Kind::MouseButton, 0, true, event.vector});
    }
    return;
  }
  if (found == touches.end()) return;  // a move or end for a finger we never saw go down
  Touch& touch = found->touch;
  touch.deltaPosition += event.vector - touch.position;
  touch.position = event.vector;
  touch.pressure = event.value;
  const bool beganThisFrame = touch.phase == TouchPhase::Began;
  if (event.phase == TouchPhase::Moved || event.phase == TouchPhase::Stationary) {
    // Began must stay visible for the whole frame, even if the finger already moved; deltaPosition
    // still records the movement.
    if (!beganThisFrame) touch.phase = TouchPhase::Moved;
    if (drivesMouse) Apply({InputEvent::Kind::MouseMove, 0, false, event.vector});
    return;
  }
  // Ended or canceled: a touch that began this frame shows Began now and ends next frame.
  if (beganThisFrame) {
    found->pendingEnd = event.phase;
  } else {
    touch.phase = event.phase;
  }
  if (drivesMouse) {
    // The button is released at once even when the touch's end is held back, so a quick tap has
    // the button in both pressed and released.
    Apply({InputEvent::Kind::MouseButton, 0, false, event.vector});
    mouseFinger_ = -1;
  }
}

// The pointer goes into the axes vector, so adding an axis can invalidate it.
InputState::AxisState* InputState::FindAxis(std::string_view name) {
  auto found =
      std::find_if(axes.begin(), axes.end(), [name](const AxisState& a) { return a.config.name == name; });
  return found == axes.end() ? nullptr : &*found;
}

void InputState::DefineAxis(InputAxis axis) {
  if (AxisState* existing = FindAxis(axis.name)) {
    // Redefining an axis swaps its settings but keeps its current value.
    existing->config = std::move(axis);
    return;
  }
  axes.push_back({std::move(axis)});
}

void InputState::UpdateAxes(float delta) {
  for (AxisState& axis : axes) {
    const InputAxis& c = axis.config;
    // An injected value overrides every other source and stays until its entry is removed.
    if (auto injected = injectedAxes.find(c.name); injected != injectedAxes.end()) {
      axis.value = axis.raw = injected->second;
      continue;
    }
    if (c.mouseAxis >= 0) {
      // Movement is already per frame, so it is not multiplied by delta, and the result can pass
      // 1: 20 pixels at 0.1 give 2.
      axis.value = axis.raw = mouseDelta[c.mouseAxis] * c.sensitivity;
      continue;
    }
    auto held = [this](Key k) { return k != Key::None && keys.held.count(static_cast<int>(k)) > 0; };
    // Holding both directions cancels out to 0.
    const float target = static_cast<float>(held(c.positive) || held(c.altPositive)) -
                         static_cast<float>(held(c.negative) || held(c.altNegative));
    if (target != 0.0f) {
      if (c.snap && axis.value * target < 0.0f) axis.value = 0.0f;
      // At sensitivity 3 and a delta of 0.02 s the step is 0.06, so a full press takes 17 frames.
      axis.value = MoveTowards(axis.value, target, c.sensitivity * delta);
    } else {
      axis.value = MoveTowards(axis.value, 0.0f, c.gravity * delta);
      if (std::abs(axis.value) < c.dead) axis.value = 0.0f;
    }
    axis.raw = target;
    if (c.controllerAxis != ControllerAxis::Count) {
      const float stick = controllerAxes[static_cast<size_t>(c.controllerAxis)];
      // Past the dead zone the stick's travel is rescaled to start at 0.
      const float live =
          std::abs(stick) < c.controllerDead
              ? 0.0f
              : std::copysign((std::abs(stick) - c.controllerDead) / (1.0f - c.controllerDead), stick);
      // The stronger of keys and stick wins. The stick's value is stored in the axis, so after
      // letting go it falls back at the gravity rate, while raw drops at once. With a dead zone of
      // 0.19, a stick at 0.595 reads 0.405 / 0.81 = 0.5.
      if (std::abs(live) > std::abs(axis.value)) axis.value = live;
      if (std::abs(live) > std::abs(axis.raw)) axis.raw = live;
    }
  }
}

}  // namespace platform
