#include "cars/panels/GaragePanel.h"

#include "cars/Switcher.h"
#include "cars/panels/GarageNavigation.h"
#include "foundation/HomeSceneManager.h"
#include "platform/core/GameObject.h"

namespace TeamplateGame {

void GaragePanel::OnEnable() {
  TimeDuration::OnEnable();
  AddListener();
  // The garage always opens on its main page.
  platform::GameObject* main = GarageNavigation::HomePanel(mainGaragePanel.Get(), "MainGaragePanel");
  if (main == nullptr) return;
  main->SetActive(true);
  // The car arrows show their cars at the showroom's spawn point, known once the home scene runs.
  Switcher* arrows = main->GetComponent<Switcher>();
  HomeSceneManager* home = HomeSceneManager::Instance();
  if (arrows != nullptr && !arrows->CarRefernce && home != nullptr) arrows->CarRefernce = home->CarReference;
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
