/*
 * Shows the outcome of a level and leads on from it. EndPoint and the level timer call ShowPanel
 * with a title already translated by Meaning, and the buttons bound in Start go back through
 * GamePlayManager. Replay and next level share the same restart and differ only in whether the
 * level index is advanced first.
 */
#include "gameplay/levels/CompleteLevelPanel.h"

#include "gameplay/GamePlayManager.h"
#include "gameplay/levels/LevelDataManager.h"
#include "localization/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

void CompleteLevelPanel::Awake() {
  SetInstance();
  SetFont();
}

void CompleteLevelPanel::Start() {
  SetFont();  // TopText may be named after creation
  auto bind = [this](const platform::Ref<platform::ui::Button>& button,
                     void (CompleteLevelPanel::*action)()) {
    // A button left unassigned is skipped. The action is captured by value because bind's
    // parameters are gone by the time of a click.
    if (platform::ui::Button* b = button.Get()) b->onClick.Add(*this, [this, action] { (this->*action)(); });
  };
  bind(BackToHomeScenePanel, &CompleteLevelPanel::BackToHomeSceneButtonClick);
  bind(ReplayButton, &CompleteLevelPanel::ReplayButtonClick);
  bind(NextLevelButton, &CompleteLevelPanel::NextLevelButtonClick);
}

std::string CompleteLevelPanel::Meaning(std::string_view key) {
  const LanguageManager* language = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
  return language ? language->GetMeaning(key) : std::string(key);
}

void CompleteLevelPanel::ShowPanel(const std::string& text, bool activeNextButton) {
  if (platform::GameObject* panel = Panel.Get()) panel->SetActive(true);
  SetText(text);
  // Set on each call, since one panel serves both outcomes: a time-out passes false and hides the
  // button.
  if (platform::ui::Button* next = NextLevelButton.Get()) next->gameObject().SetActive(activeNextButton);
}

void CompleteLevelPanel::SetText(const std::string& text) {
  if (platform::ui::Text* top = TopText.Get()) top->text(text);
}

void CompleteLevelPanel::SetFont() {
  const LanguageManager* language = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
  platform::ui::Text* top = TopText.Get();
  if (language && top)
    if (const platform::Font* font = language->GetFont()) top->font(font);
}

void CompleteLevelPanel::BackToHomeSceneButtonClick() {
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->ExitFromGamePlay();
}

void CompleteLevelPanel::ReplayButtonClick() {
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->RestartGamePlay();
}

void CompleteLevelPanel::NextLevelButtonClick() {
  // Advanced before the restart, so that components reading the level in their Start, such as
  // LevelsActive, find the new one. The map's end is not checked here; the flag given to ShowPanel
  // hides this button on a map's tenth level.
  if (LevelDataManager* levels = LevelDataManager::Instance()) ++levels->CurrentLevelIndex;
  if (GamePlayManager* manager = GamePlayManager::Instance()) manager->RestartGamePlay();
}

}  // namespace TeamplateGame
