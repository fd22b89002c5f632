#pragma once
// The "Tuning" page: four tabs (numbers and drive, gearbox, driving aids, driving style), one
// shown at a time. Each tab saves the garage when it is hidden, so leaving the page saves.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

class TuningPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(TuningPanel)

  enum Tab { Upgrade = 0, Gear = 1, Assists = 2, DriveStyle = 3 };
  static constexpr int kTabs = 4;

  std::array<platform::Ref<platform::ui::Button>, kTabs> tabButtons;
  std::array<platform::Ref<platform::GameObject>, kTabs> tabs;
  Tab currentTab = Upgrade;  // kept across visits

  void Start() override;
  void OnEnable() override { ShowTab(currentTab); }

  void ShowTab(Tab tab);
};

}  // namespace TeamplateGame
