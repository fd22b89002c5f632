#pragma once
// The home scene's challenge pickers: the map panel (one button per map), each map's level
// grid (locked levels show the lock and cannot be pressed) and the level buttons, which
// start a level through the loading scene.
#include <vector>

#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

namespace TeamplateGame {

class LevelButton : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(LevelButton)
  int index = 0;  // the level's index in the level records
  platform::Ref<platform::ui::Image> LockImage;
  platform::Ref<platform::ui::Button> ButtonClick;

  void Start() override;
  // Plays this level: "Level" + the chosen map, through the loading scene.
  void OnButtonClick();
};

class SelectChalengeMapPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(SelectChalengeMapPanel)
  platform::Ref<platform::ui::Button> Chalange1Button, Chalange2Button, Chalange3Button;

  void Start() override;
  void OnDisable() override;
  void Chalange1ButtonClick() { ChooseMap(1); }
  void Chalange2ButtonClick() { ChooseMap(2); }
  void Chalange3ButtonClick() { ChooseMap(3); }

 private:
  void ChooseMap(int map);
};

class SelectLevelProgressPanel : public TimeDuration {
 public:
  TIDECROSS_CLONEABLE(SelectLevelProgressPanel)
  int CurrentMap = 1;   // 1..3
  int Startintial = 0;  // index of the map's first level: 0, 10 or 20
  platform::ui::Sprite Lock, UnLock;
  std::vector<platform::Ref<LevelButton>> LevelButtons;

  void OnEnable() override;
  void OnDisable() override;
  // Shows each button's lock state from the level records (once, at the first show).
  void InitButtons();

 private:
  bool initialised_ = false;
};

}  // namespace TeamplateGame
