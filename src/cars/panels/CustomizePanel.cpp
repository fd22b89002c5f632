/*
 * Turns a press on one of the five menu buttons into a swap of panels, opening that button's page
 * and closing the menu.
 */
#include "cars/panels/CustomizePanel.h"

#include "cars/panels/GarageNavigation.h"

namespace TeamplateGame {

void CustomizePanel::OnEnable() { AddListener(); }

void CustomizePanel::AddListener() {
  // OnEnable and Start both come here, so wired_ keeps a press from being handled twice; while
  // PaintButton is unset nothing is bound and a later call tries again.
  if (wired_ || !PaintButton) return;
  wired_ = true;
  const std::array<platform::ui::Button*, kPages> buttons{
      PaintButton.Get(), WriteTextButton.Get(), WheelsButton.Get(), TuningButton.Get(), ShareButton.Get()};
  for (int page = 0; page < kPages; ++page)
    if (buttons[page] != nullptr)
      buttons[page]->onClick.Add(*this, [this, page] { OpenPage(static_cast<Page>(page)); });
}

void CustomizePanel::OpenPage(Page page) {
  static constexpr std::string_view kHomeNames[kPages] = {"PaintPanel", "WriteTextPanel", "WheelsPanel", "",
                                                          ""};
  GarageNavigation::OpenClosePanel(
      GarageNavigation::HomePanel(pages[page].Get(), kHomeNames[page]),
      GarageNavigation::HomePanel(mainCustomizePanel.Get(), "MainCustomizePanel"));
}

}  // namespace TeamplateGame
