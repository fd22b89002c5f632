// A language switch with 500 live labels (English <-> Arabic) against giving the same 500
// text widgets prepared strings and fonts: what self-localizing labels cost over a screen
// that was handed its texts. Ratios from the same run (the machine is shared and noisy).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/RatioReporter.h"
#include "foundation/GameSettingManager.h"
#include "localization/LanguageManager.h"
#include "localization/TextTranslator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiFactory.h"

namespace {

using namespace TeamplateGame;
constexpr int kLabels = 500;

// One headless engine with the settings and language managers and 500 labels whose keys
// run through the word list.
class Screen {
 public:
  Screen() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tidecross-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    engine_ = std::make_unique<platform::Engine>(platform::EngineConfig{.dataDir = folder_});
    platform::SceneManager::AddToBuild("Bench", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Bench");
    settings = platform::GameObject::Create("GameManagers")->AddComponent<GameSettingManager>();
    languages = platform::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    const auto& words = languages->Database().Database().database;
    platform::ui::Canvas* canvas = platform::ui::UiFactory::CreateCanvas("Canvas");
    for (int i = 0; i < kLabels; ++i) {
      const std::string& key = words[static_cast<size_t>(i) % words.size()].word;
      auto* text = platform::ui::UiFactory::CreateText(canvas->gameObject(), key, key);
      text->gameObject().AddComponent<TextTranslator>();
      labels.push_back(text);
    }
  }
  ~Screen() {
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }

  GameSettingManager* settings = nullptr;
  LanguageManager* languages = nullptr;
  std::vector<platform::ui::Text*> labels;

 private:
  std::string folder_;
  std::unique_ptr<platform::Engine> engine_;
};

Screen* screen_ = nullptr;  // made in main, before the benchmarks run
Screen& Shared() { return *screen_; }

constexpr int32_t kEnglish = static_cast<int32_t>(Languages::English);
constexpr int32_t kArabic = static_cast<int32_t>(Languages::Arabic);

// Baseline: the meanings of both languages prepared up front, set with the font.
void BM_SetPreparedStrings(benchmark::State& state) {
  Screen& screen = Shared();
  std::vector<std::string> prepared[2];
  for (platform::ui::Text* label : screen.labels) {
    prepared[0].push_back(screen.languages->GetMeaning(label->gameObject().Name(), Languages::English));
    prepared[1].push_back(screen.languages->GetMeaning(label->gameObject().Name(), Languages::Arabic));
  }
  const platform::Font* fonts[2] = {screen.languages->GetFont(Languages::English),
                                    screen.languages->GetFont(Languages::Arabic)};
  int side = 0;
  for (auto _ : state) {
    side ^= 1;
    for (size_t i = 0; i < screen.labels.size(); ++i) {
      screen.labels[i]->font(fonts[side]);
      screen.labels[i]->text(prepared[side][i]);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_SetPreparedStrings);

// The labels' part of a switch: the change event, each label looking its key up (the
// Arabic meanings shaped once, then cached) and taking text, font and side.
void BM_SwitchLabels(benchmark::State& state) {
  Screen& screen = Shared();
  int side = 0;
  for (auto _ : state) {
    side ^= 1;
    screen.settings->settingData.language = side ? kArabic : kEnglish;
    GameSettingManager::OnChangeLanguage.Invoke();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_SwitchLabels);

// The whole switch as the chooser makes it: the labels, then "SettingData" written.
void BM_SwitchLanguage(benchmark::State& state) {
  Screen& screen = Shared();
  int side = 0;
  for (auto _ : state) {
    side ^= 1;
    screen.settings->Language(side ? kArabic : kEnglish);
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}
BENCHMARK(BM_SwitchLanguage);

}  // namespace

int main(int argc, char** argv) {
  auto screen = std::make_unique<Screen>();
  screen_ = screen.get();
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& reporter) {
    reporter.PrintRatio("BM_SwitchLabels", "BM_SetPreparedStrings",
                        "500 labels following a language change vs handing them prepared strings");
    reporter.PrintRatio("BM_SwitchLanguage", "BM_SetPreparedStrings",
                        "the same with the settings file written, as a player's choice does");
  });
}
