/*
 * Chooses a water overlay from the states of two other components, read afresh on each call, so a
 * caller must call again when either state changes.
 */
#include "gameplay/water/WaterPanel.h"

#include "gameplay/water/CheckEnterWater.h"
#include "gameplay/water/SinkingCar.h"
#include "platform/core/Random.h"

namespace TeamplateGame {

void WaterPanel::ActivePanel() {
  const bool sinking = sinkingCar && sinkingCar->IsSinkingInWater;
  const bool inWater = checkEnterWater && checkEnterWater->isEnteredWater;
  // A missing water sensor reads as dry. The empty list must stop here, before an index is drawn.
  if (sinking || !inWater || WaterPanelObj.empty()) {
    RemoveAllPanel();
    return;
  }
  currentPanel = platform::Random::Range(0, int(WaterPanelObj.size()));
  if (platform::GameObject* overlay = WaterPanelObj[currentPanel].Get()) overlay->SetActive(true);
}

void WaterPanel::RemoveAllPanel() {
  for (const platform::Ref<platform::GameObject>& overlay : WaterPanelObj)
    if (overlay) overlay->SetActive(false);
}

}  // namespace TeamplateGame
