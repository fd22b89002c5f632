#pragma once
// Launches of the game in a headless world over one data folder: each Launch() is one
// app start (a fresh world, "StartScene" loaded, the first frame run).
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/StartScene.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame {

class GameLaunch {
 public:
  // Starts the app once: StartScene loaded and one frame run.
  void Launch() {
    world_.reset();
    world_ = std::make_unique<platform::test::HeadlessWorld>(
        platform::test::WorldOptions{.dataDir = folder_.Path().string()});
    platform::SceneManager::AddToBuild("StartScene", BuildStartScene);
    platform::SceneManager::LoadScene("StartScene");
    world_->Step();
  }
  void Quit() { world_.reset(); }

  std::filesystem::path File(const std::string& name) const { return folder_ / name; }
  bool Has(const std::string& name) const { return std::filesystem::exists(File(name)); }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  platform::Engine& Engine() { return world_->engine(); }
  platform::test::HeadlessWorld& World() { return *world_; }

 private:
  TempFolder folder_;
  std::unique_ptr<platform::test::HeadlessWorld> world_;
};

}  // namespace TeamplateGame
