/*
 * Drives the car's and the character's gauges through one helper. Each Awake finds the slider on
 * its own object and resets it, the car's to empty and the character's to full; after that the
 * probes send in their counters.
 */
#include "gameplay/water/SinkingSlider.h"

#include "foundation/GameConstant.h"
#include "gameplay/water/SinkingCharacterSlider.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {
namespace {

void SetRange(platform::ui::Slider* slider, float min, float max, float value) {
  if (!slider) return;
  // Range before value: a slider that limits its value to its range would otherwise hold a full
  // gauge to the old maximum.
  slider->MinValue(min);
  slider->MaxValue(max);
  slider->Value(value);
}

}  // namespace

void SinkingSlider::Awake() {
  SetInstance();
  slider = gameObject().GetComponent<platform::ui::Slider>();
  InitSliderValues();
}

void SinkingSlider::SetSliderValue(float value) {
  if (slider) slider->Value(value);
}

void SinkingSlider::InitSliderValues() { InitSliderValues(0, GameConstant::SinkingValue); }

void SinkingSlider::InitSliderValues(int min, int max) {
  SetRange(slider.Get(), float(min), float(max), 0.0f);
}

void SinkingCharacterSlider::Awake() {
  SetInstance();
  slider = gameObject().GetComponent<platform::ui::Slider>();
  InitSliderValues();
}

void SinkingCharacterSlider::SetSliderValue(float value) {
  if (slider) slider->Value(value);
}

void SinkingCharacterSlider::InitSliderValues() {
  const float full = float(GameConstant::SinkingValue);
  SetRange(slider.Get(), 0.0f, full, full);
}

}  // namespace TeamplateGame
