// One finger on the screen, as seen during the current frame.
#pragma once

#include <glm/glm.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;               // small number, stable while the finger is down, reused after
  glm::vec2 position{0.0f};       // pixels, origin bottom-left, +y up
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
  float pressure = 1.0f;
};

}  // namespace platform
