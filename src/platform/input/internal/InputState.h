// The input module's per-engine state: queued events and what the current frame sees.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/input/InputAxis.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace platform {

struct InputEvent {
  enum class Kind {
    Key,
    MouseMove,
    MouseButton,
    Scroll,
    Touch,
    Text,
    Composition,
    ControllerAxis,
    ControllerButton,
    ReleaseAll
  };
  Kind kind = Kind::Key;
  int code = 0;  // key, mouse button, controller axis or button
  bool down = false;
  glm::vec2 vector{0.0f};
  int64_t source = 0;  // finger
  TouchPhase phase = TouchPhase::Began;
  float value = 0.0f;
  std::string text;
};

class InputState {
 public:
  static constexpr int kMouseButtons = 3;

  InputState();
  ~InputState();
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  void Queue(InputEvent event) { queue_.push_back(std::move(event)); }
  // Applies the queued events and advances the axes (the Input phase calls this).
  void BeginFrame(float unscaledDelta);
  void Reset();

  struct TouchRecord {
    Touch touch;
    int64_t source = 0;
    std::optional<TouchPhase> pendingEnd;  // began and ended in one frame: ends next frame
  };
  struct AxisState {
    InputAxis config;
    float value = 0.0f;
    float raw = 0.0f;
  };
  struct Buttons {
    std::unordered_set<int> held, pressed, released;
    void Press(int code);
    void Release(int code);
    void ReleaseAll();
    void NewFrame();
  };

  AxisState* FindAxis(std::string_view name);
  void DefineAxis(InputAxis axis);

  Buttons keys;
  Buttons mouseButtons;
  Buttons controllerButtons;
  glm::vec2 mousePosition{0.0f};
  glm::vec2 mouseDelta{0.0f};
  glm::vec2 scroll{0.0f};
  std::vector<TouchRecord> touches;
  bool simulateMouse = true;
  std::array<float, static_cast<size_t>(ControllerAxis::Count)> controllerAxes{};
  int controllersConnected = 0;
  std::string text;
  std::string composition;
  int compositionCursor = 0;
  bool textActive = false;
  glm::ivec2 screen{1280, 720};
  std::vector<AxisState> axes;
  std::map<std::string, float, std::less<>> injectedAxes;

 private:
  void Apply(const InputEvent& event);
  void ApplyTouch(const InputEvent& event);
  void NewTouchFrame();
  void UpdateAxes(float delta);
  int FreeFingerId() const;

  std::vector<InputEvent> queue_;
  int64_t mouseFinger_ = -1;  // the finger driving the simulated mouse
  int systemId_ = 0;
};

}  // namespace platform
