#pragma once
// The customization menu: one button per page (paint, texts, wheels, tuning, share build).
// A page replaces the menu; the back button returns to it.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class CustomizePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CustomizePanel)

  enum Page { Paint = 0, WriteText = 1, Wheels = 2, Tuning = 3, Share = 4 };
  static constexpr int kPages = 5;

  platform::Ref<platform::ui::Button> PaintButton, WriteTextButton, WheelsButton, TuningButton, ShareButton;
  std::array<platform::Ref<platform::GameObject>, kPages> pages;  // by Page
  platform::Ref<platform::GameObject> mainCustomizePanel;         // the menu itself

  // Wired when first shown, so a press in the frame that opened the page already counts.
  void OnEnable() override;
  void Start() override { AddListener(); }

  // Binds the buttons once they are set.
  void AddListener();
  void OpenPage(Page page);
  void PaintPanelClick() { OpenPage(Paint); }
  void WriteTextPanelClick() { OpenPage(WriteText); }
  void WheelsPanelClick() { OpenPage(Wheels); }

 private:
  bool wired_ = false;
};

}  // namespace TeamplateGame
