// The headless world for core tests, stepped frame by frame, and a component that records
// every engine call it gets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/HeadlessWorld.h"

namespace platform::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : clock_(world_.clock()), engine_(world_.engine()) {}

  using Strings = std::vector<std::string>;

  // Steps `frames` frames of `delta` seconds, moving the clock along.
  void Frames(int frames, float delta = 0.02f) { world_.Step(frames, delta); }

  // Declared before the world: shutdown's OnDisable/OnDestroy still write here.
  std::vector<std::string> log_;
  platform::test::HeadlessWorld world_;
  std::shared_ptr<ManualClock> clock_;
  Engine& engine_;
};

// Appends "<name>.<Hook>" to a shared log for every engine call.
class Recorder : public Component {
 public:
  TIDECROSS_CLONEABLE(Recorder)
  Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  const std::string& Label() const { return name_; }

 private:
  void Note(const char* hook) { log_->push_back(name_ + "." + hook); }
  std::vector<std::string>* log_;
  std::string name_;
};

}  // namespace platform::testing
