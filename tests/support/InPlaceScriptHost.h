// A script host for tests whose engine is already up: starting, loading and shutting down do
// nothing, and each frame runs the test's own step function.
#pragma once

#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <utility>

#include "platform/script/ScriptRunner.h"

namespace platform::test {

class InPlaceScriptHost final : public platform::script::ScriptHost {
 public:
  explicit InPlaceScriptHost(std::function<void()> frame) : frame_(std::move(frame)) {}
  bool StartEngine() override { return true; }
  bool LoadFirstScene() override { return true; }
  void Shutdown() override {}
  void Frame() override { frame_(); }
  void Resize(glm::ivec2) override {}
  bool CaptureNextFrame(const std::filesystem::path&) override { return false; }

 private:
  std::function<void()> frame_;
};

}  // namespace platform::test
