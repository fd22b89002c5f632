#pragma once
// The garage's next and previous arrows: step the current car through the catalogue in a ring
// (a car left out of the garage for a missing model is skipped), show it at the garage's spawn
// point locked in place, point the vehicle camera at it, and lock both arrows for 0.2 s of game
// time so cars are not spawned faster than that.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform::ui {
class Button;
}

namespace TeamplateGame {

class Switcher : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(Switcher)

  static constexpr float kLockSeconds = 0.2f;

  platform::Ref<platform::ui::Button> NextButton;
  platform::Ref<platform::ui::Button> PreviousButton;
  platform::Ref<platform::GameObject> CarRefernce;
  int index = 0;       // the index last asked for, before wrapping
  int carsLength = 0;  // copied from the car manager before the first frame

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void NextButtonClick();
  void PreviousButtonClick();
  // Spawns car `index` (wrapped) at CarRefernce, locks it in place and aims the camera at it.
  void CreateCar(int index);
  platform::Routine DisableSwitcher();
  void ActiveCar(int index, bool value);

 private:
  void Step(int direction);
  void Interactable(bool value);
};

}  // namespace TeamplateGame
