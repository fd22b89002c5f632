#pragma once
// The character's air gauge (see SinkingSlider.h).
#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame {

class SinkingCharacterSlider : public SingleInstance<SinkingCharacterSlider> {
 public:
  TIDECROSS_CLONEABLE(SinkingCharacterSlider)

  platform::Ref<platform::ui::Slider> slider;

  void Awake() override;
  void SetSliderValue(float value);
  // Range 0..SinkingValue, value SinkingValue (full air).
  void InitSliderValues();
};

}  // namespace TeamplateGame
