/*
 * Turns what the probe sees into a counter that rises or falls each frame, feeds the car's gauge
 * and reports the frame on which the limit is passed.
 */
#include "gameplay/water/Sinking.h"

#include <algorithm>

#include "gameplay/water/SinkingSlider.h"
#include "platform/core/Time.h"

namespace TeamplateGame {

void Sinking::Update() { Count(false); }

bool Sinking::Count(bool gaugeAlways) {
  const SinkProbe::Sight sight = SinkProbe::LookUp(transform(), waterLayer);
  if (sight == SinkProbe::Sight::Water) IsSinkingInWater = true;
  if (sight == SinkProbe::Sight::Nothing) IsSinkingInWater = false;
  const float step = SinkProbe::Step(referenceRate);
  // At 60 units a second, a 0.02 s frame moves the count by 1.2.
  timeCout = IsSinkingInWater ? timeCout + step : std::max(0.0f, timeCout - step);
  if (SinkingSlider* gauge = SinkingSlider::Instance(); gauge && (IsSinkingInWater || gaugeAlways))
    gauge->SetSliderValue(timeCout);
  if (timeCout <= float(timeSinking)) return false;
  timeCout = 0.0f;
  sunkFrame_ = platform::Time::FrameCount();
  return true;
}

}  // namespace TeamplateGame
