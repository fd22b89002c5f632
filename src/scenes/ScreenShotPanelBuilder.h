#pragma once
// The screenshot frame of the home panel table: three share buttons (the dated picture, the
// challenge picture, the challenge text) and the toast naming the saved picture. It also binds
// the main menu's screenshot button, which opens this frame, and adds the daily-reward panel
// with its button in the main menu (the panel table has no row for it).
namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct HomePanelRow;

platform::GameObject* BuildScreenShotPanel(platform::GameObject& parent, const HomePanelRow& row);

}  // namespace TeamplateGame
