#include "cars/panels/GaragePanel.h"

#include "cars/panels/GarageNavigation.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void GaragePanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void GaragePanel::AddListener() {
  if (auto* start = StartGameButton.Get()) start->onClick.Add(*this, [this] { StartButtonClick(); });
  if (auto* customize = CustomizeButton.Get())
    customize->onClick.Add(*this, [this] { CustomizeButtonClick(); });
}

void GaragePanel::StartButtonClick() {
  GarageNavigation::OpenClosePanel(selectTypePlayPanel.Get(), &gameObject());
}

void GaragePanel::CustomizeButtonClick() {
  GarageNavigation::OpenClosePanel(customizePanel.Get(), mainGaragePanel.Get());
}

}  // namespace TeamplateGame
