// Fingers, keys, axes and widgets, injected through the input module so that each action
// reaches the game in the next frame, exactly as a player's would.
#include <fmt/format.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/script/GenericSteps.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSystem.h"

namespace platform::script {
namespace {

using ui::UiDriver;

constexpr int kMaxFinger = 9;
// Ten frames are a sixth of a second at 60 frames per second. A drag without a duration uses it,
// and so does slide.
constexpr int64_t kDragFrames = 10;

// Fingers a script left down, per engine (a relaunch lifts them all).
struct HeldFingers {
  std::set<int> down;
};
// Fetched from the service at each use. Don't cache the reference, since the set belongs to one
// engine and a relaunch brings another.
std::set<int>& Held() { return Service<HeldFingers>().down; }

std::string NotFound(const std::string& name) { return "no active object \"" + name + "\" under a canvas"; }

// UI pixels (top left, y down) to the input module's (bottom left, y up).
glm::vec2 ToInput(glm::vec2 ui) {
  const glm::vec2 screen = Service<ui::UiSystem>().ScreenSize();
  const glm::vec2 input = glm::vec2(Input::ScreenSize());
  // Before the UI has a size, a scale of 1 avoids dividing by zero.
  const glm::vec2 scale = screen.x > 0.0f && screen.y > 0.0f ? input / screen : glm::vec2(1.0f);
  // Scales first, then flips y against the input height. With a 1280x720 UI on a 2560x1440 input
  // screen, (100, 50) becomes (200, 1440 - 100) = (200, 1340).
  return {ui.x * scale.x, input.y - ui.y * scale.y};
}

// Points stay in UI pixels up to here, so callers must not flip y themselves. This only injects
// the touch; the caller then runs a frame to let the game see it.
void Finger(int finger, TouchPhase phase, glm::vec2 ui) { Input::InjectTouch(finger, phase, ToInput(ui)); }

// "NAME [finger K]" for tap, press and release.
struct FingerOn {
  std::string name;
  int finger = 0;
};
// Without the option the finger is 0. Count(1, 3) also lets two arguments through, so the second
// Count rejects "NAME finger" with its number missing.
FingerOn ReadFingerOn(const StepArgs& args) {
  args.Count(1, 3);
  FingerOn on{args.Name(0)};
  if (args.Size() > 1) {
    if (!args.Is(1, "finger")) args.Fail("expected \"finger K\" after the name");
    args.Count(3);
    on.finger = args.Int(2, 0, kMaxFinger);
  }
  return on;
}

// Looks for the object before asking for its point, so a missing one becomes nullopt, which
// FingerDown and FingerUp report as a failed step.
std::optional<glm::vec2> Centre(const std::string& name) {
  if (UiDriver::Find(name) == nullptr) return std::nullopt;
  return UiDriver::PointOf(name);
}

// Both checks come before the injection, so a failed step leaves the touch state as it was. On
// success the finger is recorded as held and one frame has already run, which Touch and Stroke
// count on.
StepResult FingerDown(StepContext& context, const FingerOn& on, std::optional<glm::vec2> at) {
  if (!at) return StepResult::Fail(NotFound(on.name));
  if (Held().contains(on.finger))
    return StepResult::Fail(fmt::format("finger {} is already down", on.finger));
  Finger(on.finger, TouchPhase::Began, *at);
  Held().insert(on.finger);
  context.Frame();
  return StepResult::Pass();
}

// The finger ends at the point given here, which need not be where it went down: pressing A and
// then releasing on B lifts it over B, with no move in between.
StepResult FingerUp(StepContext& context, const FingerOn& on, std::optional<glm::vec2> at) {
  if (!at) return StepResult::Fail(NotFound(on.name));
  if (!Held().contains(on.finger)) return StepResult::Fail(fmt::format("finger {} is not down", on.finger));
  Finger(on.finger, TouchPhase::Ended, *at);
  Held().erase(on.finger);
  context.Frame();
  return StepResult::Pass();
}

// Down on a point for `frames` frames (at least one), then up there.
StepResult Touch(StepContext& context, const FingerOn& on, std::optional<glm::vec2> at, int64_t frames) {
  if (StepResult down = FingerDown(context, on, at); !down.passed) return down;
  // FingerDown has already run the first frame. A hold of 30 frames runs 1 + 29 with the finger
  // down, then one more for the lift. The point was worked out before the press, so the lift lands
  // there even if the object has moved or been hidden since.
  context.Frames(frames - 1);
  return FingerUp(context, on, at);
}

// Down at `from`, moved a little each frame, up at `to`.
StepResult Stroke(StepContext& context, const FingerOn& on, glm::vec2 from, glm::vec2 to, int64_t frames) {
  if (StepResult down = FingerDown(context, on, from); !down.passed) return down;
  // The last move lands exactly on `to`, so the lift adds no jump. From x 0 to 100 in 10 frames
  // the moves go to 10, 20, up to 100. With the frames for down and up, that stroke takes 12.
  // `frames` must be at least 1, or no move is sent.
  for (int64_t i = 1; i <= frames; ++i) {
    Finger(on.finger, TouchPhase::Moved,
           from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    context.Frame();
  }
  return FingerUp(context, on, to);
}

void AddFingerSteps(StepRegistry& r) {
  r.Add("tap", "NAME [finger K]", [](const StepArgs& args) -> StepFn {
    // Arguments are read once at parse time, but Centre is called when the step runs, because the
    // object may not exist or have its place until then.
    return [on = ReadFingerOn(args)](StepContext& context) { return Touch(context, on, Centre(on.name), 1); };
  });
  r.Add("press", "NAME [finger K]", [](const StepArgs& args) -> StepFn {
    return
        [on = ReadFingerOn(args)](StepContext& context) { return FingerDown(context, on, Centre(on.name)); };
  });
  r.Add("release", "NAME [finger K]", [](const StepArgs& args) -> StepFn {
    return [on = ReadFingerOn(args)](StepContext& context) { return FingerUp(context, on, Centre(on.name)); };
  });
  r.Add("hold", "NAME D", [](const StepArgs& args) -> StepFn {
    args.Count(2);
    return [on = FingerOn{args.Name(0)}, frames = args.Duration(1).frames](StepContext& context) {
      return Touch(context, on, Centre(on.name), frames);
    };
  });
  r.Add("drag", "NAME X0,Y0 X1,Y1 [D]", [](const StepArgs& args) -> StepFn {
    args.Count(3, 4);
    // A duration of 0 is raised to 1, so that a drag has at least one move between down and up.
    const int64_t frames = args.Size() > 3 ? std::max<int64_t>(args.Duration(3).frames, 1) : kDragFrames;
    return [on = FingerOn{args.Name(0)}, from = args.Point(1), to = args.Point(2),
            frames](StepContext& context) {
      if (UiDriver::Find(on.name) == nullptr) return StepResult::Fail(NotFound(on.name));
      // Both ends are worked out before the finger goes down, so an object that follows the finger
      // does not shift the target.
      return Stroke(context, on, UiDriver::PointOf(on.name, from), UiDriver::PointOf(on.name, to), frames);
    };
  });
}

// 0 for a slider along x, 1 along y.
int SliderAxis(const ui::Slider& slider) {
  return slider.direction == ui::SliderDirection::BottomToTop ||
                 slider.direction == ui::SliderDirection::TopToBottom
             ? 1
             : 0;
}

// Where along the slider's rect a value sits (the same mapping the slider uses for a finger).
glm::vec2 SliderPoint(const ui::Slider& slider, const ui::Rect& rect, float value) {
  // UI y grows downward, so a BottomToTop slider has its minimum at the large y end and needs
  // reversing just as RightToLeft does.
  const bool reversed = slider.direction == ui::SliderDirection::RightToLeft ||
                        slider.direction == ui::SliderDirection::BottomToTop;
  const float span = slider.MaxValue() - slider.MinValue();
  // A slider whose minimum equals its maximum gets 0 instead of a division by zero. On a 0..10
  // slider, 2.5 gives 0.25; on a rect starting at x 100 and 200 wide that is x 150, or 250 when
  // reversed.
  float t = span > 0.0f ? (value - slider.MinValue()) / span : 0.0f;
  if (reversed) t = 1.0f - t;
  const int axis = SliderAxis(slider);
  // Only the coordinate along the slider is replaced; the other stays in the middle of the rect.
  glm::vec2 point = rect.Center();
  point[axis] = rect.min[axis] + rect.size[axis] * t;
  return point;
}

// Drags the slider with finger 0 and then reads back its value, since a finger can only hit whole
// positions on the track. It fails if that finger is already held.
StepResult Slide(StepContext& context, const std::string& name, float value) {
  GameObject* object = UiDriver::Find(name);
  if (object == nullptr) return StepResult::Fail(NotFound(name));
  auto* slider = object->GetComponent<ui::Slider>();
  const auto* rect = object->GetComponent<ui::RectTransform>();
  if (slider == nullptr || rect == nullptr) return StepResult::Fail("\"" + name + "\" is not a slider");
  if (value < slider->MinValue() || value > slider->MaxValue())
    return StepResult::Fail(fmt::format("{} is outside the slider's range {}..{}", value, slider->MinValue(),
                                        slider->MaxValue()));
  const ui::Rect r = rect->ScreenRect();
  // Starts on the handle when the slider has one, else at the point that matches its current
  // value.
  const glm::vec2 from = slider->handleRect.Get() != nullptr ? slider->handleRect.Get()->ScreenRect().Center()
                                                             : SliderPoint(*slider, r, slider->Value());
  if (StepResult stroke = Stroke(context, FingerOn{name}, from, SliderPoint(*slider, r, value), kDragFrames);
      !stroke.passed)
    return stroke;
  // One step: a whole number, or what one pixel of the track is worth.
  const float pixels = std::max(r.size[SliderAxis(*slider)], 1.0f);
  // For a 0..1 slider on a 200 pixel track one step is 0.005, so asking for 0.3 accepts about
  // 0.295 to 0.305. The factor 1.001 below leaves room for float rounding at the very edge.
  const float step = slider->WholeNumbers() ? 1.0f : (slider->MaxValue() - slider->MinValue()) / pixels;
  if (std::abs(slider->Value() - value) > step * 1.001f)
    return StepResult::Fail(fmt::format("\"{}\" stopped at {}, more than one step ({}) from {}", name,
                                        slider->Value(), step, value));
  return StepResult::Pass();
}

void AddWidgetSteps(StepRegistry& r) {
  r.Add("slide", "NAME VALUE", [](const StepArgs& args) -> StepFn {
    args.Count(2);
    return [name = args.Name(0), value = args.Number(1)](StepContext& context) {
      return Slide(context, name, value);
    };
  });
  r.Add("type", "NAME \"text\"", [](const StepArgs& args) -> StepFn {
    args.Count(2);
    return [on = FingerOn{args.Name(0)}, text = args.Text(1)](StepContext& context) {
      GameObject* object = UiDriver::Find(on.name);
      if (object == nullptr) return StepResult::Fail(NotFound(on.name));
      // Checked before the tap, so naming the wrong kind of object fails without touching it.
      if (object->GetComponent<ui::InputField>() == nullptr)
        return StepResult::Fail("\"" + on.name + "\" is not a text field");
      if (StepResult tap = Touch(context, on, Centre(on.name), 1); !tap.passed)
        return tap;  // focuses the field
      // The injected text names no field, so the tap and its frames must come first to give this
      // one the focus.
      Input::InjectText(text);
      context.Frame();
      return StepResult::Pass();
    };
  });
  r.Add("select", "NAME INDEX", [](const StepArgs& args) -> StepFn {
    args.Count(2);
    // The upper bound here is only a parse-time limit. How many options there are is known when
    // the step runs, and is checked then.
    return [name = args.Name(0), index = args.Int(1, 0, 9999)](StepContext& context) {
      GameObject* object = UiDriver::Find(name);
      if (object == nullptr) return StepResult::Fail(NotFound(name));
      const auto* dropdown = object->GetComponent<ui::Dropdown>();
      if (dropdown == nullptr) return StepResult::Fail("\"" + name + "\" is not a drop-down");
      const auto options = static_cast<int>(dropdown->Options().size());
      // Indexes start at 0: with three options, 2 is the last one accepted.
      if (index >= options) return StepResult::Fail(fmt::format("\"{}\" has {} options", name, options));
      if (!UiDriver::Select(name, index))
        return StepResult::Fail("option " + std::to_string(index) + " could not be tapped");
      context.Frame();
      return StepResult::Pass();
    };
  });
}

Key ReadKey(const StepArgs& args) {
  args.Count(1);
  const auto key = KeyFromName(args.Text(0));
  if (!key)
    args.Fail("unknown key \"" + args.Text(0) + "\" (SDL key names: Escape, Return, Left, A, F1, ...)");
  return *key;
}

void AddKeySteps(StepRegistry& r) {
  r.Add("key", "KEY", [](const StepArgs& args) -> StepFn {
    return [key = ReadKey(args)](StepContext& context) {
      // Down and up go into separate frames, so the game sees the key held for one frame.
      Input::InjectKey(key, true);
      context.Frame();
      Input::InjectKey(key, false);
      context.Frame();
      return StepResult::Pass();
    };
  });
  for (const bool down : {true, false}) {
    r.Add(down ? "key-down" : "key-up", "KEY", [down](const StepArgs& args) -> StepFn {
      return [key = ReadKey(args), down](StepContext& context) {
        // Held keys are not recorded the way fingers are, so a second key-down, or a key-up
        // without one, is injected without complaint.
        Input::InjectKey(key, down);
        context.Frame();
        return StepResult::Pass();
      };
    });
  }
  r.Add("axis", "NAME VALUE|release", [](const StepArgs& args) -> StepFn {
    args.Count(2);
    // Stays empty for "release", and the empty value is passed on to InjectAxis as it is. Zero is
    // different: it is a value the script sets.
    std::optional<float> value;
    if (!args.Is(1, "release")) {
      value = args.Number(1);
      if (*value < -1.0f || *value > 1.0f) args.Fail("an axis value is in -1..1");
    }
    return [name = args.Text(0), value](StepContext& context) {
      Input::InjectAxis(name, value);
      context.Frame();
      return StepResult::Pass();
    };
  });
}

}  // namespace

void AddInputSteps(StepRegistry& registry) {
  AddFingerSteps(registry);
  AddWidgetSteps(registry);
  AddKeySteps(registry);
}

}  // namespace platform::script
