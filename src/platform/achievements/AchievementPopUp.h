// The unlock pop-up: while enabled it listens to the provided achievements and shows `panel`
// with the achievement's name for `seconds` of real time (a paused game still sees it).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform::achievements {

class AchievementPopUp : public Component {
 public:
  TIDECROSS_CLONEABLE(AchievementPopUp)

  Ref<GameObject> panel;  // hidden until an unlock
  Ref<ui::Text> title;
  float seconds = 3.0f;
  // Turns a word-list key into the player's language (the game sets it); unset: the key.
  std::function<std::string(const std::string&)> translate;

  void OnEnable() override;
  void OnDisable() override;
  void Show(int index);

 private:
  Routine HideLater();
  int listener_ = 0;
  RoutineHandle hiding_;
};

}  // namespace platform::achievements
