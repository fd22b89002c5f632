#pragma once
// What a running step may use: frames, the app, the run's folders and its log.
#include <filesystem>
#include <string>

#include "platform/base/LogCapture.h"
#include "platform/script/ScriptHost.h"

namespace platform::script {

// How a step ended: passed, or failed with the reason and what was found.
struct StepResult {
  bool passed = true;
  std::string reason;

  static StepResult Pass() { return {}; }
  static StepResult Fail(std::string reason) { return {false, std::move(reason)}; }
};

class StepContext {
 public:
  virtual ~StepContext() = default;
  // Runs one frame; a run stopped by its frame cap unwinds out of the step from here.
  virtual void Frame() = 0;
  // Runs n frames.
  void Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i) Frame();
  }
  // Ends this launch and starts the next on the same data folder.
  virtual StepResult Relaunch() = 0;
  virtual ScriptHost& Host() = 0;
  // Where screenshots and UI dumps go.
  virtual const std::filesystem::path& OutputFolder() const = 0;
  // Everything logged since the run began.
  virtual const LogCapture& RunLog() const = 0;
  // Random's seed for every launch from now on.
  virtual void Seed(uint32_t seed) = 0;
};

}  // namespace platform::script
