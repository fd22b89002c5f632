#pragma once
// The home scene's online panels: OnlinePanel follows the connection (its overlay until the
// client reaches the master, the disconnect dialog when it is lost), keeps the room cache and
// the room rows, and loads the room's map once joined. MainOnlinePanel is the online menu,
// CreateRoomPamel the home create-room form, RoomListElement one room row.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/RoomClient.h"
#include "platform/net/RoomListCache.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class OnlinePanel : public platform::Component, private platform::net::RoomEvents {
 public:
  TIDECROSS_CLONEABLE(OnlinePanel)
  OnlinePanel() = default;
  OnlinePanel(const OnlinePanel& other);

  static constexpr std::string_view DefaultMap = "FullMap";
  static OnlinePanel* instance;

  platform::Ref<platform::GameObject> ConnectionPanel;
  // The sub-panels SetActivePanel switches between, and the panel's own create form.
  platform::Ref<platform::GameObject> MainOnlinePanel, CreateRoomPanel, RoomListPanel;
  platform::Ref<platform::ui::InputField> RoomNameInputField;
  platform::Ref<platform::ui::Dropdown> MaxPlayer, MapName;
  platform::Ref<platform::GameObject> RoomListContent;
  platform::Ref<platform::GameObject> RoomListEntryTemplate;
  std::string CurrentMapName = std::string(DefaultMap);
  platform::net::RoomListCache cachedRoomList;
  std::map<std::string, platform::Ref<platform::GameObject>> roomListEntries;

  // The client the panel follows; the engine's network service's unless set before Awake.
  void UseClient(platform::net::RoomClient& client) { client_ = &client; }
  platform::net::RoomClient* Client() const { return client_; }

  // The scene to load after joining `room`: the room's synchronized scene, else its map
  // ("MP"), else `fallback`; a name that is not an online scene is logged and passed over.
  static std::string SceneAfterJoin(const platform::net::RoomState& room, std::string_view fallback);

  void Awake() override;
  void OnDestroy() override;

  void SetActivePanel(std::string_view activePanel);
  void OnBackButtonClicked();
  void OnRoomListButtonClicked();
  void OnJoinRandomRoomButtonClicked();
  // Sizes the room from the chosen option's caption, whatever its position in the list.
  void OnCreateRoomButtonClicked();
  void OnLoginButtonClicked();
  void OnStartGameButtonClicked();
  void CloseConnectionOnlineButton() { ResetOnlineNetworkPanel(); }
  void ResetOnlineNetworkPanel() { ExitFromLobby(); }
  void OnLeaveGameButtonClicked();
  void ReConnect();
  void ExitFromLobby();
  bool CheckPlayersReady() const;
  void LocalPlayerPropertiesUpdated() {}
  void UpdateRoomListView();
  void ClearRoomListView();

 private:
  void OnConnectedToMaster() override;
  void OnRoomListUpdate(const std::vector<platform::net::RoomListEntry>& rooms) override;
  void OnLeftLobby() override;
  void OnJoinRandomFailed(platform::net::ErrorCode, const std::string&) override;
  void OnJoinedRoom() override;
  void OnPlayerEnteredRoom(const platform::net::PlayerInfo&) override { UpdateRoomListView(); }
  void OnDisconnected(platform::net::DisconnectCause cause) override;

  platform::net::RoomClient* client_ = nullptr;
};

// One room of a room list; its button joins the room by name (it does not touch the map
// name: the joiner loads the room's own scene).
class RoomListElement : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(RoomListElement)
  static constexpr std::string_view RoomNameChild = "RoomNameText";
  static constexpr std::string_view PlayerNameChild = "PlayerNameText";
  static constexpr std::string_view MapNameChild = "MapNameText";
  static constexpr std::string_view CountChild = "CounPlayerRoomText";
  static constexpr std::string_view MaxChild = "MaxPlayerseText";
  static constexpr std::string_view JoinChild = "JoinRoomButton";

  platform::Ref<platform::ui::Text> RoomNameText, PlayerNameText, MapNameText, CounPlayerRoomText,
      MaxPlayerseText;
  platform::Ref<platform::ui::Button> JoinRoomButton;
  std::string roomName, mapName;

  void Awake() override;
  void Start() override;
  void Initialize(const std::string& room, const std::string& playerName, const std::string& map,
                  std::uint8_t currentPlayers, std::uint8_t maxPlayers);
  // From a cached room: its creator ("PN") and map ("MP") as text, empty when the room
  // carries none, its player count modulo 256 and its maximum.
  void Initialize(const std::string& room, const platform::net::RoomListEntry& entry);
  // The client the button joins through; the home online panel's unless set.
  void JoinThrough(platform::net::RoomClient& client) { client_ = &client; }
  void JoinRoomButtonClick();

  // A row copied from `original` under `content` (scale 1, shown) for a cached room, filled
  // and joining through `client` when it is a room row; null without a template or content.
  static platform::GameObject* MakeRow(platform::GameObject* original, platform::GameObject* content,
                                       const std::string& room, const platform::net::RoomListEntry& entry,
                                       platform::net::RoomClient* client);

 private:
  void BindParts();
  platform::net::RoomClient* client_ = nullptr;
};

// The home create-room form: typed name (sent shaped), a player-count list and a map list.
class CreateRoomPamel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CreateRoomPamel)
  platform::Ref<platform::ui::InputField> RoomNameInputField;
  platform::Ref<platform::ui::Dropdown> MaxPlayer;
  platform::Ref<platform::ui::Dropdown> MapName;
  platform::Ref<platform::ui::Button> CreateRoomPane;

  void Start() override;
  void CreateRoomButton();
  void MapNameOnSelect();

 private:
  std::string typed_;  // what the player typed; the field shows its shaped form after a press
};

// The online menu: Quick Play, Create Room, Join Room.
class MainOnlinePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(MainOnlinePanel)
  platform::Ref<platform::ui::Button> QuickPlayButton, CreateRoomButton, JoinRoomButton;
  void Start() override;
};

}  // namespace TeamplateGame
