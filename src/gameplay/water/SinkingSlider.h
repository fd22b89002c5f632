#pragma once
// The sinking gauges of a level: the car's fills from 0 to SinkingValue, the character's air
// drains from SinkingValue to 0. Each sits on its own slider widget.
#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame {

class SinkingSlider : public SingleInstance<SinkingSlider> {
 public:
  TIDECROSS_CLONEABLE(SinkingSlider)

  platform::Ref<platform::ui::Slider> slider;

  void Awake() override;
  void SetSliderValue(float value);
  // Range 0..SinkingValue, value 0.
  void InitSliderValues();
  // Range min..max, value 0.
  void InitSliderValues(int min, int max);
};

}  // namespace TeamplateGame
