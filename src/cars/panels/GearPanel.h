#pragma once
// The gearbox tab: automatic gears on or off, the shift point and the clutch. Shown, the
// controls take the record's values without raising their handlers; hidden, it saves.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace TeamplateGame {

class GearPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(GearPanel)

  platform::Ref<platform::ui::Toggle> autoGear;
  platform::Ref<platform::ui::Slider> gearShftTherlshod, gearCluchTherlshold;

  void Start() override;
  void OnEnable() override { ShowValues(); }
  void OnDisable() override;

  void AutoGear();
  void GearShftTherlshod();
  void GearCluchTherlshold();
  void ShowValues();
};

}  // namespace TeamplateGame
