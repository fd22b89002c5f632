#pragma once
// The wheel finish tab of the wheel page: rim style, rim colour and shine, tire and brake
// textures, and each axle's tire profile. Shown, the controls take the record's values without
// raising their handlers; hidden, it saves.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame {

class WheelFinishPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(WheelFinishPanel)

  platform::Ref<platform::ui::Slider> rimStyleSlider;  // whole numbers over the rim styles
  platform::Ref<platform::ui::ColorPicker> rimColorPicker;
  platform::Ref<platform::ui::Slider> rimReflectionSlider;
  platform::Ref<platform::ui::Dropdown> tireDropdown, brakeDropdown;
  platform::Ref<platform::ui::Slider> frontProfileSlider, rearProfileSlider;

  void Start() override;
  void OnEnable() override { ShowValues(); }
  void OnDisable() override;

  void ShowValues();
};

}  // namespace TeamplateGame
