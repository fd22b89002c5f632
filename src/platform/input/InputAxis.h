// A named axis driven by keys (smoothed like a game engine's virtual axes) and optionally a
// controller axis.
#pragma once

#include <string>

#include "platform/input/Key.h"

namespace platform {

struct InputAxis {
  std::string name;
  Key negative = Key::None;
  Key positive = Key::None;
  Key altNegative = Key::None;
  Key altPositive = Key::None;
  float sensitivity = 3.0f;                               // units per second towards the keys' target
  float gravity = 3.0f;                                   // units per second back to 0 when no key is held
  bool snap = true;                                       // jump to 0 when the opposite key is pressed
  float dead = 0.001f;                                    // values smaller than this read as 0
  ControllerAxis controllerAxis = ControllerAxis::Count;  // Count: none
  float controllerDead = 0.19f;
  // Mouse movement instead of keys: "Mouse X" / "Mouse Y" use 0 / 1, scaled by sensitivity.
  int mouseAxis = -1;
};

}  // namespace platform
