#pragma once
// The home scene's online frames: the online panel (connection overlay and menu), the
// create-room form and the room list.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct HomePanelRow;

platform::GameObject* BuildOnlinePanel(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildCreateRoomPanel(platform::GameObject& parent, const HomePanelRow& row);
platform::GameObject* BuildJoinRoomPanel(platform::GameObject& parent, const HomePanelRow& row);

}  // namespace TeamplateGame
