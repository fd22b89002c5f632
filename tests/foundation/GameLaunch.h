#pragma once
// Launches of the game in a headless engine over one data folder: each Launch() is one
// app start (a fresh engine, "StartScene" loaded, the first frame run).
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../platform/storage/TempFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/StartScene.h"

namespace TeamplateGame {

class GameLaunch {
 public:
  // Starts the app once: StartScene loaded and one frame run.
  void Launch() {
    engine_.reset();
    engine_ = std::make_unique<platform::Engine>(platform::EngineConfig{.dataDir = folder_.Path().string()});
    platform::SceneManager::AddToBuild("StartScene", BuildStartScene);
    platform::SceneManager::LoadScene("StartScene");
    engine_->Step(1.0f / 60.0f);
  }
  void Quit() { engine_.reset(); }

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
  platform::Engine& Engine() { return *engine_; }

 private:
  TempFolder folder_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace TeamplateGame
