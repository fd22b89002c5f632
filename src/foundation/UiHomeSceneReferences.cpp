/*
 * Lets a panel reference be looked up by its name through a table of pointers to members. The
 * table belongs to the class, and Find applies an entry to its own object.
 */
#include "foundation/UiHomeSceneReferences.h"

namespace TeamplateGame {

const std::array<UiHomeSceneReferences::Field, 24>& UiHomeSceneReferences::Fields() {
  using R = UiHomeSceneReferences;
  // A new panel needs a row here and a larger count; with fewer rows than the count, the rest
  // would hold an empty name and a null member pointer.
  static const std::array<Field, 24> fields{{
      {"MainHomeScenePanel", &R::MainHomeScenePanel},
      {"SettingPanel", &R::SettingPanel},
      {"ScreenShotPanel", &R::ScreenShotPanel},
      {"RateUsPanel", &R::RateUsPanel},
      {"PreviewCarPanel", &R::PreviewCarPanel},
      {"SelectFreeMapPanel", &R::SelectFreeMapPanel},
      {"SelectMapChalangePanel", &R::SelectMapChalangePanel},
      {"SelectTypePlayPanel", &R::SelectTypePlayPanel},
      {"SelectLevel1Progress", &R::SelectLevel1Progress},
      {"SelectLevel2Progress", &R::SelectLevel2Progress},
      {"SelectLevel3Progress", &R::SelectLevel3Progress},
      {"UserAccountPanel", &R::UserAccountPanel},
      {"GaragePanel", &R::GaragePanel},
      {"MainGaragePanel", &R::MainGaragePanel},
      {"CustomizePanel", &R::CustomizePanel},
      {"MainCustomizePanel", &R::MainCustomizePanel},
      {"PaintPanel", &R::PaintPanel},
      {"WriteTextPanel", &R::WriteTextPanel},
      {"WheelsPanel", &R::WheelsPanel},
      {"OnlinePanel", &R::OnlinePanel},
      {"MainOnlinePanel", &R::MainOnlinePanel},
      {"CreateRoomPanel", &R::CreateRoomPanel},
      {"JoinRoomPanel", &R::JoinRoomPanel},
      {"ConnectingPanel", &R::ConnectingPanel},
  }};
  return fields;
}

// The match is exact and case-sensitive. The result points into this object, and the reference it
// points to may itself be empty.
UiHomeSceneReferences::Panel* UiHomeSceneReferences::Find(std::string_view name) {
  for (const Field& field : Fields())
    if (field.name == name) return &(this->*field.member);
  return nullptr;
}

}  // namespace TeamplateGame
