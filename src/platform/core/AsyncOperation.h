// Progress of work that spans frames (scene loads, web requests); a routine may co_await it.
#pragma once

#include <string>

namespace platform {

struct AsyncOperation {
  // 0..1. A scene load holds at 0.9 while allowSceneActivation is false.
  float progress = 0.0f;
  // True once the work has finished (successfully or not).
  bool isDone = false;
  // A scene load activates its scene only once this is true.
  bool allowSceneActivation = true;
  // Why the work failed; empty on success.
  std::string error;
};

}  // namespace platform
