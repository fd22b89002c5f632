#pragma once
// The character's sinking panel: back to the car's get-out point or go home.
#include "foundation/SingleInstance.h"
#include "gameplay/water/SinkPanelBase.h"

namespace TeamplateGame {

class SinkingCharacterPanel : public SingleInstance<SinkingCharacterPanel, SinkPanelBase> {
 public:
  TIDECROSS_CLONEABLE(SinkingCharacterPanel)

  void Awake() override;
  void RestartButtonClick() override;
};

}  // namespace TeamplateGame
