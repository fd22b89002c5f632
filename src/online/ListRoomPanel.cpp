/*
 * On start, asks the referenced or else the static online panel to redraw its rooms.
 */
#include "online/ListRoomPanel.h"

namespace TeamplateGame {

void ListRoomPanel::Start() {
  TeamplateGame::OnlinePanel* panel = OnlinePanel ? OnlinePanel.Get() : TeamplateGame::OnlinePanel::instance;
  if (panel) panel->UpdateRoomListView();
}

}  // namespace TeamplateGame
