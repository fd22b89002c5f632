// A headless engine on a manual clock with one screen canvas of the reference size.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Clock.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : clock_(std::make_shared<ManualClock>()), engine_(Config(clock_)) {
    Service<UiSystem>().ScreenSize({1920.0f, 1080.0f});
    canvas = UiFactory::CreateCanvas("Canvas");
    root = &canvas->gameObject();
  }

  static EngineConfig Config(std::shared_ptr<ManualClock> clock) {
    EngineConfig config;
    config.clock = std::move(clock);
    return config;
  }

  void Frames(int frames, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(delta);
      engine_.Step(delta);
    }
  }
  EventSystem& Events() { return Service<UiSystem>().Events(); }
  // Places an object's rect: top-left corner and size in canvas units.
  static void At(Component* c, glm::vec2 topLeft, glm::vec2 size) {
    c->gameObject().GetComponent<RectTransform>()->Place({0.0f, 0.0f}, size, topLeft);
  }

  std::shared_ptr<ManualClock> clock_;
  Engine engine_;
  Canvas* canvas = nullptr;
  GameObject* root = nullptr;
};

}  // namespace platform::ui::test
