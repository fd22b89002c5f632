/*
 * Serves time queries from the current engine's state, where the values are doubles; steps and
 * scale are narrowed to float on the way out, while the running clocks stay double. The setters
 * check their input before it reaches that state.
 */
#include "platform/core/Time.h"

#include <cmath>

#include "platform/core/internal/EngineImpl.h"

namespace platform {

float Time::DeltaTime() {
  const Engine::Impl& state = CoreState();
  return static_cast<float>(state.inFixedStep ? state.fixedDeltaTime : state.deltaTime);
}

float Time::UnscaledDeltaTime() { return static_cast<float>(CoreState().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return static_cast<float>(CoreState().fixedDeltaTime); }

void Time::FixedDeltaTime(float seconds) {
  if (std::isfinite(seconds) && seconds > 0.0f) CoreState().fixedDeltaTime = seconds;
}

float Time::TimeScale() { return static_cast<float>(CoreState().timeScale); }

void Time::TimeScale(float scale) {
  // NaN and infinity keep the old scale; -2 is finite and becomes 0.
  if (!std::isfinite(scale)) return;
  CoreState().timeScale = scale > 0.0f ? scale : 0.0f;
}

int64_t Time::FrameCount() { return CoreState().frame; }
double Time::Now() { return CoreState().now; }
double Time::UnscaledNow() { return CoreState().unscaledNow; }
double Time::RealtimeSinceStartup() { return CoreState().RealNow(); }

}  // namespace platform
