#pragma once
// The stand-alone lobby screens: login, selection, create form, room list and (synced) the
// inside-room panel with one row per member.
namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace TeamplateGame {

class LobbyMain;

// The lobby's panels under `canvas`, inside a root "Lobby" that is left inactive so that the
// caller can give the controller its client before it wakes; activate the root to start.
LobbyMain* BuildLobbyPanels(platform::GameObject& canvas, bool synced);
// "SyncLobby" and "NoneSyncLobby": a canvas holding the lobby, started at once.
void BuildSyncLobbyScene(platform::Scene& scene);
void BuildNoneSyncLobbyScene(platform::Scene& scene);

class MainLobbyPanel;
// The "Lobby" screen's parts under `canvas`, in a root left inactive as above: the status line,
// the loading overlay and a selection with Quick Play.
MainLobbyPanel* BuildMainLobbyPanels(platform::GameObject& canvas);
// "Lobby": connects by itself and enters "GamePlay" once a room is joined.
void BuildMainLobbyScene(platform::Scene& scene);

}  // namespace TeamplateGame
