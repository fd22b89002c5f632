#pragma once
// The car's sinking panel: restart from a spawn point or go home.
#include "foundation/SingleInstance.h"
#include "gameplay/water/SinkPanelBase.h"

namespace TeamplateGame {

class SinkingPanel : public SingleInstance<SinkingPanel, SinkPanelBase> {
 public:
  TIDECROSS_CLONEABLE(SinkingPanel)

  void Awake() override;
  void RestartButtonClick() override;
};

}  // namespace TeamplateGame
