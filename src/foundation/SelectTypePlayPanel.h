#pragma once
// The play-type menu: free play, a challenge, or online (which names the player to the room
// service and connects).
#include "foundation/SingleInstance.h"
#include "foundation/TimeDuration.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class SelectTypePlayPanel : public SingleInstance<SelectTypePlayPanel, TimeDuration> {
 public:
  TIDECROSS_CLONEABLE(SelectTypePlayPanel)
  using ButtonRef = platform::Ref<platform::ui::Button>;

  ButtonRef FreePlayButtonButton, ChalengeButton, OnlineButton;

  void OnDisable() override;
  void Start() override;

  void FreePlay();
  void Chalenge();
  void Online();
};

}  // namespace TeamplateGame
