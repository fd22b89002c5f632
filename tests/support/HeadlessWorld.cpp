/*
 * Builds an engine on a manual clock, with only the services the options ask for, and drives it
 * frame by frame. Stepping moves the clock and then the engine; rendering adds a read-back into a
 * stored frame, which the pixel queries use until the next render replaces it.
 */
#include "support/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::test {

HeadlessWorld::HeadlessWorld(WorldOptions options)
    : options_(std::move(options)), clock_(std::make_shared<ManualClock>()) {
  EngineConfig config;
  config.headless = true;
  config.fixedDeltaTime = options_.fixedDelta;
  config.clock = clock_;
  config.dataDir = options_.dataDir;
  engine_ = std::make_unique<Engine>(config);
  // The result is dropped: the call is made only so that the service exists before the first
  // frame.
  if (options_.physics) engine_->Service<PhysicsWorld>();
  if (options_.ui) engine_->Service<ui::UiSystem>().ScreenSize(options_.screenSize);
  if (options_.renderer) {
    renderer_ = &engine_->Service<Renderer>();
    WindowOptions window;
    window.offscreen = true;
    window.width = options_.width;
    window.height = options_.height;
    // An ASSERT cannot be used in a constructor, since it returns from the function.
    EXPECT_TRUE(renderer_->Open(window)) << "the offscreen renderer did not open";
  }
}

HeadlessWorld::~HeadlessWorld() = default;

void HeadlessWorld::Step(int frames, float delta) {
  for (int i = 0; i < frames; ++i) {
    // The clock moves first, so the frame already sees its own time.
    clock_->Advance(delta);
    engine_->Step(delta);
  }
}

// The condition is checked before each frame, so none runs if it already holds. It is asked once
// more at the end, so it should have no side effects.
bool HeadlessWorld::StepUntil(const std::function<bool()>& done, int maxFrames, float delta) {
  for (int i = 0; i < maxFrames && !done(); ++i) Step(1, delta);
  return done();
}

Renderer& HeadlessWorld::renderer() {
  EXPECT_NE(renderer_, nullptr) << "this world has no renderer (WorldOptions::renderer)";
  return *renderer_;
}

const FrameImage& HeadlessWorld::Render(float delta) {
  Step(1, delta);
  frame_ = renderer().ReadFrame();
  return frame_;
}

Rgb HeadlessWorld::Pixel(int x, int y) const {
  // Rows are stored bottom first: at height 48, y = 0 reads row 47.
  const uint8_t* p = frame_.Pixel(x, frame_.height - 1 - y);
  return {p[0], p[1], p[2]};
}

std::vector<std::string> HeadlessWorld::VisibleTexts() const {
  std::vector<std::string> texts;
  for (const ui::Text* text : FindObjectsOfType<ui::Text>())
    if (text->IsActiveAndEnabled()) texts.push_back(text->text());
  return texts;
}

std::string HeadlessWorld::DataFile(const std::string& name) const {
  std::ifstream in(std::filesystem::path(Application::PersistentDataPath()) / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace platform::test
