#pragma once
// The home scene's table of panels, through which every menu finds the panel it opens.
#include <array>
#include <string_view>

#include "foundation/SingleInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class UiHomeSceneReferences : public SingleInstance<UiHomeSceneReferences> {
 public:
  TIDECROSS_CLONEABLE(UiHomeSceneReferences)
  using Panel = platform::Ref<platform::GameObject>;

  Panel MainHomeScenePanel, SettingPanel, ScreenShotPanel, RateUsPanel, PreviewCarPanel, SelectFreeMapPanel,
      SelectMapChalangePanel, SelectTypePlayPanel, SelectLevel1Progress, SelectLevel2Progress,
      SelectLevel3Progress, UserAccountPanel;
  // The garage group.
  Panel GaragePanel, MainGaragePanel, CustomizePanel, MainCustomizePanel, PaintPanel, WriteTextPanel,
      WheelsPanel;
  // The online group.
  Panel OnlinePanel, MainOnlinePanel, CreateRoomPanel, JoinRoomPanel, ConnectingPanel;

  struct Field {
    std::string_view name;
    Panel UiHomeSceneReferences::*member;
  };
  // Every reference with its name, in the table's order.
  static const std::array<Field, 24>& Fields();
  // The reference of that name, or null for a name the table does not hold.
  Panel* Find(std::string_view name);
};

}  // namespace TeamplateGame
