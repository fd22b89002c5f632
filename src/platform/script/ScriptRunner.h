#pragma once
// Runs a parsed script against the app: the leading setup steps, the first scene, then each
// step between frames in order, every frame exactly 1/60 s. Random is seeded with 1 at every
// launch unless a `seed` step says otherwise; the local clock runs from the real time unless
// set, and carries on across relaunches.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/script/Script.h"

namespace platform::script {

struct RunOptions {
  std::filesystem::path outputFolder = ".";  // screenshots and UI dumps
  int64_t maxFrames = -1;                    // --frames: a cap on the whole run (-1: none)
};

// Exit statuses of a scripted run.
inline constexpr int kScriptPassed = 0;
inline constexpr int kStartFailed = 1;
inline constexpr int kScriptInvalid = 2;
inline constexpr int kScriptFailed = 3;

struct RunResult {
  int status = kScriptPassed;
  // "script: N steps passed", or "FILE:LINE: step: reason, with what was found".
  std::string message;
  int64_t frames = 0;
};

RunResult RunScript(const Script& script, ScriptHost& host, const RunOptions& options = {});

}  // namespace platform::script
