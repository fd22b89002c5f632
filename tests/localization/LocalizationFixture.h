// A headless engine on a manual clock with a language manager reading a small word list
// written by the test, and the language setting back at its default.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "../platform/storage/TempFolder.h"
#include "localization/LanguageManager.h"
#include "localization/LanguageSetting.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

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
  LocalizationTest() : clock_(std::make_shared<platform::ManualClock>()), engine_(Config(clock_)) {
    LanguageSetting::Reset();
    platform::ui::UiSystem::Get().ScreenSize({1920.0f, 1080.0f});
    platform::SceneManager::AddToBuild("Fixture", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Fixture");
  }
  ~LocalizationTest() override { LanguageSetting::Reset(); }

  static platform::EngineConfig Config(std::shared_ptr<platform::ManualClock> clock) {
    platform::EngineConfig config;
    config.clock = std::move(clock);
    return config;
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

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_->Advance(1.0f / 60.0f);
      engine_.Step(1.0f / 60.0f);
    }
  }

  TempFolder folder_;
  std::shared_ptr<platform::ManualClock> clock_;
  platform::Engine engine_;
};

}  // namespace TeamplateGame::test
