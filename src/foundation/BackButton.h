#pragma once
// A panel's way back: a click sends "BackButtonClick", pops one level of the home panel stack
// and requests an interstitial. The back key reaches the newest live back button through the
// event system's back chain (PressNewest), after drop-downs and dialogs have had their turn;
// no back button reads the key itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class BackButton : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(BackButton)
  BackButton() = default;
  // A copy takes its own object's button when it wakes.
  BackButton(const BackButton& other) : Component(other) {}

  platform::Ref<platform::ui::Button> button;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The back key: sends "BackButtonMobile", then clicks.
  void OnBackKey();
  void OnClick();

  // The back key for the newest enabled back button whose panel is not on its way out:
  // false when there is none.
  static bool PressNewest();

 private:
  bool Usable() const;
};

}  // namespace TeamplateGame
