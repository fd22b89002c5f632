/*
 * Shows one tab at a time and remembers it in currentTab for the next visit.
 */
#include "cars/panels/TuningPanel.h"

#include "platform/core/GameObject.h"

namespace TeamplateGame {

void TuningPanel::Start() {
  for (int i = 0; i < kTabs; ++i)
    if (auto* b = tabButtons[i].Get()) b->onClick.Add(*this, [this, i] { ShowTab(static_cast<Tab>(i)); });
}

void TuningPanel::ShowTab(Tab tab) {
  currentTab = tab;
  for (int i = 0; i < kTabs; ++i) {
    if (auto* object = tabs[i].Get()) object->SetActive(i == tab);
    // With Gear (1) shown, button 1 is disabled and the others can be pressed.
    if (auto* b = tabButtons[i].Get()) b->Interactable(i != tab);
  }
}

}  // namespace TeamplateGame
