#pragma once
// A component that reports a two-axis stick, -1..1 on each axis (an on-screen joystick), for
// whatever reads it in place of, or on top of, the key axes.
#include <glm/vec2.hpp>

namespace platform {

class StickSource {
 public:
  // x: -1 left .. 1 right; y: -1 down (back) .. 1 up (forward).
  virtual glm::vec2 StickValue() const = 0;

 protected:
  ~StickSource() = default;
};

}  // namespace platform
