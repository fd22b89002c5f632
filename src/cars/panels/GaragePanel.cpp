#include "cars/panels/GaragePanel.h"

#include "cars/panels/GarageNavigation.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void GaragePanel::OnEnable() {
  TimeDuration::OnEnable();
  AddListener();
  // The garage always opens on its main page.
  if (platform::GameObject* main = GarageNavigation::HomePanel(mainGaragePanel.Get(), "MainGaragePanel"))
    main->SetActive(true);
}

void GaragePanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void GaragePanel::AddListener() {
  if (wired_ || !StartGameButton) return;
  wired_ = true;
  if (auto* start = StartGameButton.Get()) start->onClick.Add(*this, [this] { StartButtonClick(); });
  if (auto* customize = CustomizeButton.Get())
    customize->onClick.Add(*this, [this] { CustomizeButtonClick(); });
}

void GaragePanel::StartButtonClick() {
  GarageNavigation::OpenClosePanel(
      GarageNavigation::HomePanel(selectTypePlayPanel.Get(), "SelectTypePlayPanel"), &gameObject());
}

void GaragePanel::CustomizeButtonClick() {
  // Customizing always opens on the page menu.
  if (platform::GameObject* menu = GarageNavigation::HomePanel(nullptr, "MainCustomizePanel"))
    menu->SetActive(true);
  GarageNavigation::OpenClosePanel(GarageNavigation::HomePanel(customizePanel.Get(), "CustomizePanel"),
                                   GarageNavigation::HomePanel(mainGaragePanel.Get(), "MainGaragePanel"));
}

}  // namespace TeamplateGame
