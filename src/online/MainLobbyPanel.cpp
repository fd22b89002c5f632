/*
 * Connects on start, shows the connection state each frame and moves the player from lobby to
 * game. MainLobbyPanel registers with the client in Awake, before Start calls Connect, so the
 * connected event that hides the loading overlay is not missed. Once a room is joined, the
 * callback loads the game scene unless the room is a synced one.
 */
#include "online/MainLobbyPanel.h"

#include "online/RoomCreation.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/netview/NetworkService.h"

namespace TeamplateGame {
namespace {

platform::net::RoomClient* EngineClient() {
  auto* network = platform::FindService<platform::netview::NetworkService>();
  return network ? &network->Client() : nullptr;
}

}  // namespace

void LoadingPanel::ShowWithText(const std::string& waitingString) {
  if (platform::ui::Text* text = waitingText.Get()) text->text(waitingString);
  if (!gameObject().ActiveSelf()) gameObject().SetActive(true);
}

void LoadingPanel::HidePanel() {
  if (gameObject().ActiveSelf()) gameObject().SetActive(false);
}

void TopPanelI::Update() {
  // The lookup repeats each frame until a client is found, so the network service may start after
  // this panel.
  if (!client_) client_ = EngineClient();
  if (client_ && ConnectionStatusText)
    ConnectionStatusText->text(connectionStatusMessage + client_->StateName());
}

MainLobbyPanel* MainLobbyPanel::instance = nullptr;

// The status text prefix is const and takes its default. The static instance and the listener
// registration are left to the copy's own Awake.
MainLobbyPanel::MainLobbyPanel(const MainLobbyPanel& other)
    : platform::Component(other),
      platform::net::RoomEvents(other),
      IsSyncRoom(other.IsSyncRoom),
      loadingPanel(other.loadingPanel),
      CreateRoomPanel(other.CreateRoomPanel),
      JoinRandomRoomPanel(other.JoinRandomRoomPanel),
      RoomListPanel(other.RoomListPanel),
      InsideRoomPanel(other.InsideRoomPanel),
      SelectionPanel(other.SelectionPanel),
      connectionStatus(other.connectionStatus),
      client_(other.client_) {}

void MainLobbyPanel::Awake() {
  instance = this;
  if (!client_) client_ = EngineClient();
  if (client_)
    client_->AddListener(this);
  else
    platform::Log::Error("MainLobbyPanel: no network client");
}

void MainLobbyPanel::OnDestroy() {
  // A newer panel may have taken over instance in its Awake before this one is destroyed; its
  // pointer must survive.
  if (instance == this) instance = nullptr;
  if (client_) client_->RemoveListener(this);
}

void MainLobbyPanel::Update() {
  if (client_ && connectionStatus) connectionStatus->text(connectionStatusMessage + client_->StateName());
}

void MainLobbyPanel::Connect() {
  if (!client_) return;
  client_->SetAutomaticallySyncScene(true);
  // Scene syncing is set even when already connected, but the overlay is not shown then: the event
  // that hides it belongs to a new connection.
  if (client_->IsConnected()) return;
  if (LoadingPanel* loading = loadingPanel.Get()) loading->ShowWithText("Loading");
  client_->ConnectUsingSettings();
}

void MainLobbyPanel::ExitLobbyButtonClicked() {
  if (client_->CurrentServer() == platform::net::ServerKind::Master && client_->InLobby())
    client_->LeaveLobby();
}

void MainLobbyPanel::OnJoinRandomRoomButtonClicked() { client_->JoinRandomRoom(); }

void MainLobbyPanel::OnBackButtonClicked() {
  if (client_->InLobby()) client_->LeaveLobby();
}

void MainLobbyPanel::SetActivePanel(std::string_view activePanel) {
  std::vector<platform::GameObject*> panels{SelectionPanel.Get(), CreateRoomPanel.Get(),
                                            JoinRandomRoomPanel.Get(), RoomListPanel.Get(),
                                            InsideRoomPanel.Get()};
  // Including the overlay means that switching to a differently named panel also hides it.
  if (loadingPanel) panels.push_back(&loadingPanel->gameObject());
  for (platform::GameObject* panel : panels)
    if (panel) panel->SetActive(panel->Name() == activePanel);
}

void MainLobbyPanel::OnConnectedToMaster() {
  if (LoadingPanel* loading = loadingPanel.Get()) loading->HidePanel();
}

// Any failed random join falls back to creating a room, which leads to OnJoinedRoom as well.
void MainLobbyPanel::OnJoinRandomFailed(platform::net::ErrorCode, const std::string&) {
  client_->CreateRoom(RoomCreation::GeneratedRoomName(), RoomCreation::LobbyQuickPlayFallback());
}

void MainLobbyPanel::OnJoinedRoom() {
  if (!IsSyncRoom) client_->LoadLevel(std::string(GameScene));
}

}  // namespace TeamplateGame
