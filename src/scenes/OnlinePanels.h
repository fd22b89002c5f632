#pragma once
// The home scene's online frames: the online panel (connection overlay and menu), the
// create-room form, the room list and its row.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct HomePanelRow;

platform::GameObject* BuildOnlinePanel(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildCreateRoomPanel(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildJoinRoomPanel(platform::GameObject& parent, const HomePanelRow& row);
// A room row to copy (hidden): name, count / maximum and its join button; the home list's
// rows also show the room's creator and map.
platform::GameObject& BuildRoomRowTemplate(platform::GameObject& parent, bool withCreatorAndMap);

}  // namespace TeamplateGame
