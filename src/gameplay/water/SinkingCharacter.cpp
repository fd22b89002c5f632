/*
 * Drains the local character's air under water, refills it at the same rate in the open, and shows
 * the panel when it runs out.
 */
#include "gameplay/water/SinkingCharacter.h"

#include <algorithm>

#include "gameplay/PlayerOwnership.h"
#include "gameplay/water/SinkingCharacterPanel.h"
#include "gameplay/water/SinkingCharacterSlider.h"

namespace TeamplateGame {

void SinkingCharacter::Awake() { waterLayer = SinkProbe::WaterPlaneLayer(); }

void SinkingCharacter::Update() {
  if (!IsMine(gameObject())) return;
  const SinkProbe::Sight sight = SinkProbe::LookUp(transform(), waterLayer);
  if (sight == SinkProbe::Sight::Water) IsSinkingInWater = true;
  if (sight == SinkProbe::Sight::Nothing) IsSinkingInWater = false;
  const float step = SinkProbe::Step(referenceRate);
  const float full = float(timeSinking);
  // Needs no lower clamp: a count at or below 0 is set back to full further down in the same
  // frame.
  timeCount = IsSinkingInWater ? timeCount - step : std::min(full, timeCount + step);
  if (SinkingCharacterSlider* gauge = SinkingCharacterSlider::Instance()) gauge->SetSliderValue(timeCount);
  if (timeCount > 0.0f) return;
  // Refilled at once, so the next frame does not report the same sinking again.
  timeCount = full;
  if (SinkingCharacterPanel* panel = SinkingCharacterPanel::Instance()) panel->ActivePanel(true);
}

}  // namespace TeamplateGame
