// The headless world with the UI and one screen canvas of the reference size.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessWorld.h"

namespace platform::ui::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : world_({.ui = true}), clock_(world_.clock()), engine_(world_.engine()) {
    canvas = UiFactory::CreateCanvas("Canvas");
    root = &canvas->gameObject();
  }

  void Frames(int frames, float delta = 1.0f / 60.0f) { world_.Step(frames, delta); }
  EventSystem& Events() { return Service<UiSystem>().Events(); }
  // Places an object's rect: top-left corner and size in canvas units.
  static void At(Component* c, glm::vec2 topLeft, glm::vec2 size) {
    c->gameObject().GetComponent<RectTransform>()->Place({0.0f, 0.0f}, size, topLeft);
  }

  platform::test::HeadlessWorld world_;
  std::shared_ptr<ManualClock> clock_;
  Engine& engine_;
  Canvas* canvas = nullptr;
  GameObject* root = nullptr;
};

}  // namespace platform::ui::test
