#pragma once
// The stand-alone lobbies: a login panel, then a selection of create, join-random and the
// room list. SyncLobbyMain gathers a room's members in an inside-room panel until its master
// starts the game for all; NoneSyncLobbyMain enters the game scene as soon as a room is joined.
// Both lead into "SyncGamePlay".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/RoomClient.h"
#include "platform/net/RoomListCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class LobbyMain : public platform::Component, protected platform::net::RoomEvents {
 public:
  static constexpr std::string_view GameScene = "SyncGamePlay";
  static constexpr std::string_view InvalidNameLog = "Player Name is invalid.";
  static constexpr std::string_view DisconnectedKey = "Disconnected__Message";

  platform::Ref<platform::GameObject> LoginPanel;
  platform::Ref<platform::GameObject> SelectionPanel;
  platform::Ref<platform::GameObject> CreateRoomPanel;
  platform::Ref<platform::GameObject> RoomListPanel;
  platform::Ref<platform::ui::Button> LoginButton;
  platform::Ref<platform::ui::InputField> PlayerNameInput;
  platform::Ref<platform::ui::InputField> RoomNameInputField;
  platform::Ref<platform::ui::InputField> MaxPlayersInputField;
  platform::Ref<platform::GameObject> RoomListContent;
  platform::Ref<platform::GameObject> RoomListEntryTemplate;

  platform::net::RoomListCache cachedRoomList;
  std::map<std::string, platform::Ref<platform::GameObject>> roomListEntries;

  // The client the lobby drives; the engine's network service's unless set before Awake.
  void UseClient(platform::net::RoomClient& client) { client_ = &client; }
  platform::net::RoomClient* Client() const { return client_; }

  void Awake() override;
  void OnDestroy() override;

  void OnLoginButtonClicked();
  void OnBackButtonClicked();
  // The selection's create button: shows the create form.
  void OnCreateRoomPanelShown() { SetActivePanel(Name(CreateRoomPanel)); }
  virtual void OnCreateRoomButtonClicked() = 0;
  virtual void OnJoinRandomRoomButtonClicked();
  void OnLeaveGameButtonClicked();
  void OnRoomListButtonClicked();
  void OnStartGameButtonClicked();
  void SetActivePanel(std::string_view activePanel);
  bool CheckPlayersReady() const;
  virtual void LocalPlayerPropertiesUpdated() {}

  void ClearRoomListView();
  void UpdateRoomListView();

 protected:
  LobbyMain() = default;
  LobbyMain(const LobbyMain& other);
  // The panels SetActivePanel switches between.
  virtual std::vector<platform::GameObject*> Panels() const;
  std::string Name(const platform::Ref<platform::GameObject>& panel) const;
  // The room name typed, cut to what the server takes, or a generated one.
  std::string RoomNameToCreate() const;
  std::string MaxPlayersText() const;

  void OnConnectedToMaster() override;
  void OnDisconnected(platform::net::DisconnectCause cause) override;
  void OnRoomListUpdate(const std::vector<platform::net::RoomListEntry>& rooms) override;
  void OnLeftLobby() override;
  void OnCreateRoomFailed(platform::net::ErrorCode, const std::string&) override;
  void OnJoinRoomFailed(platform::net::ErrorCode, const std::string&) override;
  void OnJoinRandomFailed(platform::net::ErrorCode, const std::string&) override;

  platform::net::RoomClient* client_ = nullptr;
};

class SyncLobbyMain : public LobbyMain {
 public:
  TIDECROSS_CLONEABLE(SyncLobbyMain)

  platform::Ref<platform::GameObject> JoinRandomRoomPanel;
  platform::Ref<platform::GameObject> InsideRoomPanel;
  platform::Ref<platform::ui::Text> RoomNameText;  // the joined room's name, over its rows
  platform::Ref<platform::ui::Button> StartGameButton;
  platform::Ref<platform::GameObject> PlayerListEntryTemplate;
  // Actor number → row; none until the first room, forgotten when the room is left.
  std::optional<std::map<std::int32_t, platform::Ref<platform::GameObject>>> playerListEntries;

  void OnCreateRoomButtonClicked() override;
  void OnJoinRandomRoomButtonClicked() override;
  void LocalPlayerPropertiesUpdated() override { UpdateStartButton(); }

 protected:
  std::vector<platform::GameObject*> Panels() const override;
  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnPlayerEnteredRoom(const platform::net::PlayerInfo& player) override;
  void OnPlayerLeftRoom(const platform::net::PlayerInfo& player) override;
  void OnMasterClientSwitched(const platform::net::PlayerInfo& master) override;
  void OnPlayerPropertiesUpdate(const platform::net::PlayerInfo& player,
                                const platform::net::Properties& changes) override;
  void OnPlayerNumberingChanged() override;
  void OnDisconnected(platform::net::DisconnectCause cause) override;

 private:
  void AddRow(const platform::net::PlayerInfo& player);
  void ClearRows();
  void UpdateStartButton();
};

class NoneSyncLobbyMain : public LobbyMain {
 public:
  TIDECROSS_CLONEABLE(NoneSyncLobbyMain)
  void OnCreateRoomButtonClicked() override;

 protected:
  void OnJoinedRoom() override;
  void OnPlayerEnteredRoom(const platform::net::PlayerInfo&) override { UpdateRoomListView(); }
};

}  // namespace TeamplateGame
