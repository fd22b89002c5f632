#pragma once
// The driving-style tab: one button per driving preset of the cars' shared settings. A preset
// writes its four aid switches into the record; an index without a preset changes nothing.
// Hidden, it saves.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class DriftModePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(DriftModePanel)

  std::vector<platform::Ref<platform::ui::Button>> presetButtons;  // button i selects preset i

  void Start() override;
  void OnDisable() override;

  // False (logged, nothing changed) when there is no preset `index`.
  bool SetBehavior(int index);
};

}  // namespace TeamplateGame
