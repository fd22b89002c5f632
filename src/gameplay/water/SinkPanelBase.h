#pragma once
// What the car's and the character's sinking panels share. The component's own object stays
// active for the whole level; only panelObj (its first child) is shown and hidden. Showing it
// sends "Sinking".
#include "foundation/TimeDuration.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class SinkPanelBase : public TimeDuration {
 public:
  platform::Ref<platform::ui::Button> ResetartButton;
  platform::Ref<platform::ui::Button> BackToHomeSceneButton;
  platform::Ref<platform::GameObject> panelObj;
  platform::Event<> onShown;    // the panel came up
  platform::Event<> onRestart;  // its restart button was pressed

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void ActivePanel(bool active);
  bool Shown() const { return panelObj && panelObj->ActiveSelf(); }
  virtual void RestartButtonClick() = 0;
  void BackToHomeButtonClick();
  // Offered no video in this game: does nothing and no button calls it.
  void WatchVediodButtonClick() {}

 protected:
  SinkPanelBase() = default;
  SinkPanelBase(const SinkPanelBase&) = default;
};

}  // namespace TeamplateGame
