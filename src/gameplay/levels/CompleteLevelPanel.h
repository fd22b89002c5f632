#pragma once
// The result panel of a challenge level, for both winning and running out of time: a title,
// home, replay and (after a win with a level left in the map) next-level buttons.
#include <string>
#include <string_view>

#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

namespace TeamplateGame {

class CompleteLevelPanel : public SingleInstance<CompleteLevelPanel> {
 public:
  TIDECROSS_CLONEABLE(CompleteLevelPanel)
  static constexpr std::string_view kLevelCompletedKey = "LevelCompleted_Text";
  static constexpr std::string_view kTimeFinishedKey = "TimeFinished_Text";

  platform::Ref<platform::GameObject> Panel;
  platform::Ref<platform::ui::Text> TopText;
  platform::Ref<platform::ui::Button> BackToHomeScenePanel, ReplayButton, NextLevelButton;

  void Awake() override;
  void Start() override;

  void ShowPanel(const std::string& text, bool activeNextButton);
  void SetText(const std::string& text);
  void SetFont();
  // The current language's text for a key (the key itself without a language manager).
  static std::string Meaning(std::string_view key);

  void BackToHomeSceneButtonClick();
  void ReplayButtonClick();
  // Plays the next level of the map: the same scene again with the next layout.
  void NextLevelButtonClick();
};

}  // namespace TeamplateGame
