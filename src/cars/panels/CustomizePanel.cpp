#include "cars/panels/CustomizePanel.h"

#include "cars/panels/GarageNavigation.h"

namespace TeamplateGame {

void CustomizePanel::AddListener() {
  const std::array<platform::ui::Button*, kPages> buttons{
      PaintButton.Get(), WriteTextButton.Get(), WheelsButton.Get(), TuningButton.Get(), ShareButton.Get()};
  for (int page = 0; page < kPages; ++page)
    if (buttons[page] != nullptr)
      buttons[page]->onClick.Add(*this, [this, page] { OpenPage(static_cast<Page>(page)); });
}

void CustomizePanel::OpenPage(Page page) {
  GarageNavigation::OpenClosePanel(pages[page].Get(), mainCustomizePanel.Get());
}

}  // namespace TeamplateGame
