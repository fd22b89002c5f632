#pragma once
// The driving-aids tab: traction control, anti-lock brakes, stability control, steering helper
// and the helper's strength. Shown, the controls take the record's values without raising their
// handlers; hidden, it saves.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace TeamplateGame {

class StearingAsistancePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(StearingAsistancePanel)

  platform::Ref<platform::ui::Toggle> TCS, ABS, ESP, SH;
  platform::Ref<platform::ui::Slider> SterHelper;

  void Start() override;
  void OnEnable() override { ShowValues(); }
  void OnDisable() override;

  void SetTCS();
  void SetABS();
  void SetESP();
  void SetSH();
  // The strength goes to the record and the live car, and turns the helper on.
  void SHSlider();
  void ShowValues();
};

}  // namespace TeamplateGame
