#pragma once
// The level timer on its text widget: counts the level's time limit down in game time (so
// the start panel and the pause screen stop it), shows the first four characters of the
// seconds left ("45.2", "120."), and at 0.1 s or less freezes the game and shows the
// time-over panel. The count stops at 0; it never turns round.
#include <string>
#include <vector>

#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"

namespace platform::ui {
class Text;
}

namespace TeamplateGame {

class PreviewTimeLevel : public SingleInstance<PreviewTimeLevel> {
 public:
  TIDECROSS_CLONEABLE(PreviewTimeLevel)
  platform::Ref<platform::ui::Text> TimeText;
  float targetTime = 0.0f;        // seconds left
  bool end = false;               // the clock has stopped
  std::vector<float> LevelTimes;  // time limit per level position, ten entries

  void Start() override;
  void Update() override;
  // Freezes the game.
  void TimerEnd();
  // The timer's text for this many seconds: at most four characters of the shortest form.
  static std::string Format(float seconds);
};

}  // namespace TeamplateGame
