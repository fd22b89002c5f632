// The headless world with the UI over a fresh data folder, with the settings manager
// (language 0 until a test chooses) and a language manager reading a small word list
// written by the test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/GameSettingManager.h"
#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "support/HeadlessWorld.h"
#include "support/TempFolder.h"

namespace TeamplateGame::test {

// {"word":key,"wordTranslation":[...]} with one meaning per (country, meaning) pair.
inline std::string WordJson(const std::string& key,
                            const std::vector<std::pair<int, std::string>>& meanings) {
  std::string json = R"({"word":")" + key + R"(","wordTranslation":[)";
  for (size_t i = 0; i < meanings.size(); ++i)
    json += (i ? "," : "") + std::string(R"({"country":)") + std::to_string(meanings[i].first) +
            R"(,"meaning":")" + meanings[i].second + "\"}";
  return json + "]}";
}

inline std::string DatabaseJson(const std::vector<std::string>& words) {
  std::string json = R"({"database":[)";
  for (size_t i = 0; i < words.size(); ++i) json += (i ? "," : "") + words[i];
  return json + R"(],"data":[],"successfullDownloaded":0,"sourceLanguage":3})";
}

// English 3, Arabic 0, Urdu 15, Hindi 7 for two keys; "Close_Text" has no Urdu meaning.
inline std::string SmallWordList() {
  return DatabaseJson({
      WordJson("Close_Text", {{3, "Close"}, {0, "إغلاق"}, {7, "बंद करें"}}),
      WordJson("Play_Text", {{3, "Play"}, {0, "العب 3"}, {15, "کھیلیں"}, {7, "खेलें"}}),
      WordJson("Play_Text", {{3, "Second copy"}}),
      WordJson("Twice", {{3, "First"}, {3, "Second"}}),
  });
}

class LocalizationTest : public ::testing::Test {
 protected:
  LocalizationTest()
      : world_({.ui = true, .dataDir = folder_.Path().string()}),
        clock_(world_.clock()),
        engine_(world_.engine()) {
    GameSettingManager::OnChangeLanguage.Clear();
    platform::SceneManager::AddToBuild("Fixture", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Fixture");
    platform::GameObject* root = platform::GameObject::Create("GameManagers");
    platform::SceneManager::DontDestroyOnLoad(root);  // as the persistent root does
    settings_ = root->AddComponent<GameSettingManager>();
  }
  ~LocalizationTest() override { GameSettingManager::OnChangeLanguage.Clear(); }

  // The player's choice, as the settings and the chooser make it.
  void Choose(Languages language) { settings_->Language(static_cast<int32_t>(language)); }
  // The stored settings file, as text.
  std::string SettingFile() const {
    std::ifstream in(folder_ / "SettingData", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The manager on its own root, reading text as its word list (written now).
  LanguageManager* Manager(const std::string& text = SmallWordList()) {
    std::ofstream(folder_ / "words.json", std::ios::binary) << text;
    return ManagerReading((folder_ / "words.json").string());
  }
  LanguageManager* ManagerReading(const std::string& path) {
    platform::GameObject* root = platform::GameObject::Create("LanguageManager");
    auto* manager = root->AddComponent<LanguageManager>();
    manager->databasePath = path;
    return manager;
  }

  void Frames(int frames) { world_.Step(frames); }

  TempFolder folder_;  // before the world, which keeps its data there
  platform::test::HeadlessWorld world_;
  std::shared_ptr<platform::ManualClock> clock_;
  platform::Engine& engine_;
  GameSettingManager* settings_ = nullptr;
};

}  // namespace TeamplateGame::test
