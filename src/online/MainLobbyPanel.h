#pragma once
// The "Lobby" scene's controller: connects by itself behind a LoadingPanel, shows the
// connection state, and (not a synced room) loads "GamePlay" as soon as a room is joined.
// TopPanelI is the same status line on its own; LoadingPanel a waiting overlay with one text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/RoomClient.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

// "    Connection Status: " followed by the client's state.
inline constexpr std::string_view kConnectionStatusMessage = "    Connection Status: ";

class LoadingPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(LoadingPanel)
  platform::Ref<platform::ui::Text> waitingText;
  void ShowWithText(const std::string& waitingString);
  void HidePanel();
};

class TopPanelI : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(TopPanelI)
  platform::Ref<platform::ui::Text> ConnectionStatusText;
  const std::string connectionStatusMessage{kConnectionStatusMessage};
  void UseClient(platform::net::RoomClient& client) { client_ = &client; }
  void Update() override;

 private:
  platform::net::RoomClient* client_ = nullptr;
};

class MainLobbyPanel : public platform::Component, private platform::net::RoomEvents {
 public:
  TIDECROSS_CLONEABLE(MainLobbyPanel)
  MainLobbyPanel() = default;
  MainLobbyPanel(const MainLobbyPanel& other);

  static constexpr std::string_view GameScene = "GamePlay";
  static MainLobbyPanel* instance;

  bool IsSyncRoom = false;
  platform::Ref<LoadingPanel> loadingPanel;
  platform::Ref<platform::GameObject> CreateRoomPanel, JoinRandomRoomPanel, RoomListPanel, InsideRoomPanel,
      SelectionPanel;
  platform::Ref<platform::ui::Text> connectionStatus;
  const std::string connectionStatusMessage{kConnectionStatusMessage};

  // The client the lobby drives; the engine's network service's unless set before Awake.
  void UseClient(platform::net::RoomClient& client) { client_ = &client; }

  void Awake() override;
  void Start() override { Connect(); }
  void Update() override;
  void OnDestroy() override;

  void Connect();
  void ExitLobbyButtonClicked();
  void OnJoinRandomRoomButtonClicked();
  void OnBackButtonClicked();
  void SetActivePanel(std::string_view activePanel);

 private:
  void OnConnectedToMaster() override;
  void OnJoinRandomFailed(platform::net::ErrorCode, const std::string&) override;
  void OnJoinedRoom() override;

  platform::net::RoomClient* client_ = nullptr;
};

}  // namespace TeamplateGame
