// A small app for scripts to drive: each launch is a fresh headless world over one data folder, whose first
// scene "Fixture" holds a canvas with one widget of each kind. The fixture records what the widgets received.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace platform::script::test {

// Shows "Later" once the scene has run 30 frames.
class ShowLater : public Component {
 public:
  TIDECROSS_CLONEABLE(ShowLater)
  void Update() override {
    // The equality makes this fire once, on the 30th update; a target hidden again later stays
    // hidden.
    if (++frames == 30 && target != nullptr) target->SetActive(true);
  }
  int frames = 0;
  GameObject* target = nullptr;
};

class FixtureHost : public ScriptHost {
 public:
  explicit FixtureHost(std::filesystem::path data) : data_(std::move(data)) {}
  // Takes the world down while the members that its widget callbacks write to through this still
  // exist.
  ~FixtureHost() override { Shutdown(); }

  bool StartEngine() override {
    // The new world is built before the assignment drops an old one, so two would overlap unless
    // Shutdown ran first. The data folder is the same at each launch, which lets saved files
    // outlive a relaunch.
    world_ = std::make_unique<platform::test::HeadlessWorld>(
        platform::test::WorldOptions{.ui = true, .screenSize = glm::vec2(size_), .dataDir = data_.string()});
    ApplySize();
    ++launches;
    return true;
  }
  bool LoadFirstScene() override {
    // The builder runs when the scene is loaded, not here, so each load of "Fixture" makes fresh
    // widgets wired to this same host.
    SceneManager::AddToBuild("Fixture", [this](Scene&) { Build(); });
    SceneManager::AddToBuild("Other", [](Scene&) { ui::UiFactory::CreateCanvas("OtherCanvas"); });
    return SceneManager::LoadScene("Fixture");
  }
  // May be called twice, but Frame needs a world and must not follow until StartEngine has run
  // again.
  void Shutdown() override { world_.reset(); }
  void Frame() override { world_->Step(); }
  // Without a running world the size is only remembered, and the next StartEngine applies it.
  void Resize(glm::ivec2 pixels) override {
    size_ = pixels;
    ApplySize();
  }
  // Reports failure for any path, as this host draws no pictures.
  bool CaptureNextFrame(const std::filesystem::path&) override { return false; }

  // The counters and recorded values belong to the host, not the world, so they carry over a
  // relaunch.
  int launches = 0;
  int clicks = 0;
  std::vector<std::string> events;  // what the widgets reported, in order
  // Starts at the value Build gives the slider, so it is right before the first change event.
  float volume = -20.0f;            // the slider's last value
  std::string name;                 // the text field's

 private:
  void ApplySize() {
    if (!world_) return;
    Service<ui::UiSystem>().ScreenSize(glm::vec2(size_));
    Input::ScreenSize(size_.x, size_.y);
  }

  // The component's object must have a RectTransform. Note the order: this takes the corner first,
  // while the call inside takes the size first.
  static void Place(Component* c, glm::vec2 topLeft, glm::vec2 size) {
    c->gameObject().GetComponent<ui::RectTransform>()->Place({0.0f, 0.0f}, size, topLeft);
  }

  // Scripts find the widgets by the names given here, so renaming one breaks the scripts that use
  // it. The placed rectangles do not overlap, so a press inside one cannot land on another.
  void Build() {
    using ui::UiFactory;
    GameObject& root = UiFactory::CreateCanvas("Canvas")->gameObject();
    GameObject& panel = *UiFactory::CreateObject(root, "Panel");
    panel.GetComponent<ui::RectTransform>()->Stretch();
    ui::Button* ok = UiFactory::CreateButton(panel, "Ok", "Ready!");
    Place(ok, {100.0f, 100.0f}, {300.0f, 100.0f});
    ok->onClick += [this] { ++clicks; };
    ui::Slider* slider = UiFactory::CreateSlider(panel, "Volume", -80.0f, 0.0f, -20.0f);
    Place(slider, {100.0f, 300.0f}, {800.0f, 60.0f});
    slider->onValueChanged += [this](float v) { volume = v; };
    ui::InputField* field = UiFactory::CreateInputField(panel, "Name", "Your name");
    Place(field, {100.0f, 450.0f}, {600.0f, 80.0f});
    field->onValueChanged += [this](const std::string& text) { name = text; };
    ui::Dropdown* dropdown = UiFactory::CreateDropdown(panel, "Quality", {"Low", "Mid", "High"});
    Place(dropdown, {1000.0f, 100.0f}, {400.0f, 80.0f});
    dropdown->onValueChanged += [this](int i) { events.push_back("quality " + std::to_string(i)); };
    ui::Text* title = UiFactory::CreateText(panel, "Title", "Tidecross");
    Place(title, {1000.0f, 600.0f}, {600.0f, 80.0f});
    GameObject* hidden = UiFactory::CreateObject(panel, "Hidden");
    hidden->SetActive(false);
    GameObject* later = UiFactory::CreateObject(panel, "Later");
    later->SetActive(false);
    // The component sits on the root, which is active, and not on the object it has to wake.
    root.AddComponent<ShowLater>()->target = later;
  }

  std::filesystem::path data_;
  glm::ivec2 size_{1920, 1080};
  std::unique_ptr<platform::test::HeadlessWorld> world_;
};

class ScriptTest : public ::testing::Test {
 protected:
  // Parses and runs a script; a parse error fails the test.
  RunResult Run(const std::string& text, RunOptions options = {}) {
    // An ASSERT macro cannot be used in a function that returns a value, so the failure is
    // recorded and an invalid result is returned by hand.
    auto parsed = ParseScript("test.script", text, registry_);
    EXPECT_TRUE(parsed.Ok()) << parsed.Error();
    if (!parsed.Ok()) return {kScriptInvalid, parsed.Error(), 0};
    // Sends files meant for the working directory into the temporary folder, so a run leaves
    // nothing behind there.
    if (options.outputFolder == ".") options.outputFolder = folder_ / "out";
    return RunScript(*parsed, host_, options);
  }

  // Declaration order matters: host_ is built from folder_, so the folder must come first, and it
  // is also destroyed last of the two.
  StepRegistry registry_ = StepRegistry::WithGenericSteps();
  TempFolder folder_;
  FixtureHost host_{folder_ / "data"};
};

}  // namespace platform::script::test
