/*
 * Carries the player from login through the lobby into a room and on to the game scene. Awake
 * finds the client and registers for its events; after that the button handlers send requests, and
 * the client's callbacks switch panels and keep the rows current. Room rows are rebuilt from
 * cachedRoomList, while the synced lobby keeps its member rows by actor number. Clearing either
 * set destroys the row objects as well as the map entries. Apart from a few guarded methods, the
 * handlers expect client_ to be set.
 */
#include "online/LobbyMain.h"

#include "foundation/MessageBox.h"
#include "online/OnlinePanel.h"
#include "online/PlayerListElement.h"
#include "online/PlayerReadiness.h"
#include "online/RoomCreation.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"

namespace TeamplateGame {
namespace {

// A copy of `original` under `parent`, shown, at scale 1.
platform::GameObject* RowUnder(platform::GameObject* original, platform::GameObject* parent) {
  if (!original || !parent) return nullptr;
  platform::GameObject* row = platform::Instantiate(original);
  row->transform().SetParent(&parent->transform(), false);
  row->transform().LocalScale(glm::vec3(1.0f));
  row->SetActive(true);
  return row;
}

}  // namespace

// Copies the references and the client but not cachedRoomList or roomListEntries, so a clone
// starts with no rooms and never destroys rows that belong to the original. Listening to the
// client is not copied either; the clone's own Awake adds it.
LobbyMain::LobbyMain(const LobbyMain& other) : platform::Component(other), platform::net::RoomEvents(other) {
  LoginPanel = other.LoginPanel;
  SelectionPanel = other.SelectionPanel;
  CreateRoomPanel = other.CreateRoomPanel;
  RoomListPanel = other.RoomListPanel;
  LoginButton = other.LoginButton;
  PlayerNameInput = other.PlayerNameInput;
  RoomNameInputField = other.RoomNameInputField;
  MaxPlayersInputField = other.MaxPlayersInputField;
  RoomListContent = other.RoomListContent;
  RoomListEntryTemplate = other.RoomListEntryTemplate;
  client_ = other.client_;
}

void LobbyMain::Awake() {
  if (!client_)
    if (auto* network = platform::FindService<platform::netview::NetworkService>())
      client_ = &network->Client();
  // Returning here leaves the login button without its handler, which uses client_ unchecked.
  if (!client_) {
    platform::Log::Error("{}: no network client", gameObject().Name());
    return;
  }
  client_->SetAutomaticallySyncScene(true);
  client_->AddListener(this);
  if (platform::ui::InputField* name = PlayerNameInput.Get())
    name->text("Player " + std::to_string(platform::Random::Range(1000, 10000)));
  if (platform::ui::Button* login = LoginButton.Get())
    login->onClick.Add(*this, [this] { OnLoginButtonClicked(); });
}

void LobbyMain::OnDestroy() {
  // Undoes the AddListener of Awake; the client was given a plain pointer to this lobby and must
  // not call it after destruction.
  if (client_) client_->RemoveListener(this);
}

void LobbyMain::OnLoginButtonClicked() {
  // A missing input field counts as an empty name and is refused the same way.
  const std::string name = PlayerNameInput.Get() ? PlayerNameInput->text() : std::string();
  if (name.empty()) {
    platform::Log::Error("{}", InvalidNameLog);
    return;
  }
  client_->SetNickName(RoomCreation::CutToBytes(name));
  // Coming from the home online menu the client is on the master already: no second
  // connected event will come to show the selection.
  if (client_->IsConnected())
    OnConnectedToMaster();
  else
    client_->ConnectUsingSettings();
}

void LobbyMain::OnBackButtonClicked() {
  if (client_->InLobby()) client_->LeaveLobby();
  SetActivePanel(Name(SelectionPanel));
}

void LobbyMain::OnJoinRandomRoomButtonClicked() { client_->JoinRandomRoom(); }

void LobbyMain::OnLeaveGameButtonClicked() { client_->LeaveRoom(true); }

void LobbyMain::OnRoomListButtonClicked() {
  // The panel opens without waiting for the lobby; its rows follow when OnRoomListUpdate arrives.
  if (!client_->InLobby()) client_->JoinLobby();
  SetActivePanel(Name(RoomListPanel));
}

void LobbyMain::OnStartGameButtonClicked() {
  client_->SetRoomProperties({}, false, false);
  client_->LoadLevel(std::string(GameScene));
}

// Panels are matched by object name, so two panels with the same name are shown together. Name()
// gives an empty string for an unset reference, which hides every panel that has a name. Panels()
// is virtual, so a derived lobby's extra panels are switched here too.
void LobbyMain::SetActivePanel(std::string_view activePanel) {
  for (platform::GameObject* panel : Panels())
    if (panel) panel->SetActive(panel->Name() == activePanel);
}

bool LobbyMain::CheckPlayersReady() const { return client_ && TeamplateGame::CheckPlayersReady(*client_); }

std::vector<platform::GameObject*> LobbyMain::Panels() const {
  return {LoginPanel.Get(), SelectionPanel.Get(), CreateRoomPanel.Get(), RoomListPanel.Get()};
}

std::string LobbyMain::Name(const platform::Ref<platform::GameObject>& panel) const {
  return panel ? panel->Name() : std::string();
}

std::string LobbyMain::RoomNameToCreate() const {
  return RoomCreation::NameOrGenerated(
      RoomCreation::CutToBytes(RoomNameInputField ? RoomNameInputField->text() : std::string()));
}

std::string LobbyMain::MaxPlayersText() const {
  return MaxPlayersInputField ? MaxPlayersInputField->text() : std::string();
}

// A row may already be gone while its entry remains, hence the check before destroying it.
void LobbyMain::ClearRoomListView() {
  for (auto& [name, row] : roomListEntries)
    if (row) platform::Destroy(row.Get());
  roomListEntries.clear();
}

// Adds or replaces one row per cached room, but never removes the row of a room that has left the
// cache; callers that need this clear the view first. The first row that cannot be made ends the
// pass, as every room uses the same template and parent.
void LobbyMain::UpdateRoomListView() {
  for (const auto& [name, room] : cachedRoomList.Rooms()) {
    platform::GameObject* row =
        RoomListElement::MakeRow(RoomListEntryTemplate.Get(), RoomListContent.Get(), name, room, client_);
    if (!row) return;
    if (auto it = roomListEntries.find(name); it != roomListEntries.end() && it->second)
      platform::Destroy(it->second.Get());
    roomListEntries[name] = row;
  }
}

void LobbyMain::OnConnectedToMaster() { SetActivePanel(Name(SelectionPanel)); }

void LobbyMain::OnDisconnected(platform::net::DisconnectCause cause) {
  // A disconnect the client asked for itself changes nothing here: the panels, cache and rows stay
  // and no message appears.
  if (cause == platform::net::DisconnectCause::ClientRequest) return;
  // The connection is gone: nothing listed is joinable any more, and the player starts over.
  cachedRoomList.Clear();
  ClearRoomListView();
  SetActivePanel(Name(LoginPanel));
  if (MessageBox* box = MessageBox::Instance()) box->ShowTextMessageWith(DisconnectedKey, "Ok_Text", {});
}

void LobbyMain::OnRoomListUpdate(const std::vector<platform::net::RoomListEntry>& rooms) {
  // Clearing comes first because the rebuild does not drop rows. With rooms A and B shown and B
  // gone from the cache after Apply, only A gets a row again.
  ClearRoomListView();
  cachedRoomList.Apply(rooms);
  UpdateRoomListView();
}

void LobbyMain::OnLeftLobby() {
  cachedRoomList.Clear();
  ClearRoomListView();
}

void LobbyMain::OnCreateRoomFailed(platform::net::ErrorCode, const std::string&) {
  SetActivePanel(Name(SelectionPanel));
}

void LobbyMain::OnJoinRoomFailed(platform::net::ErrorCode, const std::string&) {
  SetActivePanel(Name(SelectionPanel));
}

// Whatever the error code, a failed random join turns into creating a room under a generated name,
// so the player waits in a new room instead of returning to the selection.
void LobbyMain::OnJoinRandomFailed(platform::net::ErrorCode, const std::string&) {
  client_->CreateRoom(RoomCreation::GeneratedRoomName(), RoomCreation::LobbyQuickPlayFallback());
}

// The synced lobby.

std::vector<platform::GameObject*> SyncLobbyMain::Panels() const {
  // Extending the base list lets the inherited SetActivePanel hide these two panels when any other
  // one is shown.
  std::vector<platform::GameObject*> panels = LobbyMain::Panels();
  panels.push_back(JoinRandomRoomPanel.Get());
  panels.push_back(InsideRoomPanel.Get());
  return panels;
}

void SyncLobbyMain::OnCreateRoomButtonClicked() {
  client_->CreateRoom(RoomNameToCreate(), RoomCreation::SizeOnly(MaxPlayersText()));
}

void SyncLobbyMain::OnJoinRandomRoomButtonClicked() {
  // This panel stays up while the request runs: success replaces it in OnJoinedRoom, and failure
  // goes through OnJoinRandomFailed, which creates a room.
  SetActivePanel(Name(JoinRandomRoomPanel));
  LobbyMain::OnJoinRandomRoomButtonClicked();
}

// Builds the row for one member and files it under the actor number, replacing an older row of
// that actor. Without a template or an inside panel no row is made and any existing entry is kept.
void SyncLobbyMain::AddRow(const platform::net::PlayerInfo& player) {
  if (!playerListEntries) playerListEntries.emplace();
  platform::GameObject* row = RowUnder(PlayerListEntryTemplate.Get(), InsideRoomPanel.Get());
  if (!row) return;
  if (auto* element = row->GetComponent<PlayerListElement>()) {
    element->Initialize(*client_, player.actor, player.nickName);
    // A player with no ready property keeps the look that Initialize gave the row.
    if (const std::optional<bool> ready = ReadyProperty(player)) element->SetPlayerReady(*ready);
    // A ready change made on the row itself reaches UpdateStartButton through
    // LocalPlayerPropertiesUpdated.
    element->onLocalReadyChanged = [this] { LocalPlayerPropertiesUpdated(); };
  }
  if (auto it = playerListEntries->find(player.actor); it != playerListEntries->end() && it->second)
    platform::Destroy(it->second.Get());
  (*playerListEntries)[player.actor] = row;
}

void SyncLobbyMain::ClearRows() {
  if (!playerListEntries) return;
  for (auto& [actor, row] : *playerListEntries)
    if (row) platform::Destroy(row.Get());
  // Resetting the optional, rather than emptying the map, returns it to the state before the first
  // room.
  playerListEntries.reset();
}

void SyncLobbyMain::UpdateStartButton() {
  if (platform::ui::Button* start = StartGameButton.Get()) start->gameObject().SetActive(CheckPlayersReady());
}

void SyncLobbyMain::OnJoinedRoom() {
  SetActivePanel(Name(InsideRoomPanel));
  if (platform::ui::Text* title = RoomNameText.Get(); title && client_->CurrentRoom())
    title->text(client_->CurrentRoom()->name);
  if (!playerListEntries) playerListEntries.emplace();
  // The members already present get their rows here; later arrivals come through
  // OnPlayerEnteredRoom. The start button is evaluated once, after the whole list.
  for (const platform::net::PlayerInfo& member : client_->PlayerList()) AddRow(member);
  UpdateStartButton();
  client_->SetLocalPlayerProperties({{std::string(PlayerKeys::PlayerLoadedLevel), false}});
}

void SyncLobbyMain::OnLeftRoom() {
  SetActivePanel(Name(SelectionPanel));
  ClearRows();
}

void SyncLobbyMain::OnPlayerEnteredRoom(const platform::net::PlayerInfo& player) {
  AddRow(player);
  UpdateStartButton();
}

void SyncLobbyMain::OnPlayerLeftRoom(const platform::net::PlayerInfo& player) {
  if (playerListEntries) {
    if (auto it = playerListEntries->find(player.actor); it != playerListEntries->end()) {
      if (it->second) platform::Destroy(it->second.Get());
      playerListEntries->erase(it);
    }
  }
  UpdateStartButton();
}

void SyncLobbyMain::OnMasterClientSwitched(const platform::net::PlayerInfo& master) {
  const platform::net::PlayerInfo* local = client_->LocalPlayer();
  // Only the client that has just become master evaluates its button again.
  if (local && local->actor == master.actor) UpdateStartButton();
}

void SyncLobbyMain::OnPlayerPropertiesUpdate(const platform::net::PlayerInfo& player,
                                             const platform::net::Properties& changes) {
  if (!playerListEntries) playerListEntries.emplace();
  auto row = playerListEntries->find(player.actor);
  auto ready = changes.find(PlayerKeys::IsPlayerReady);
  // The changes may lack the ready key or hold another type under it, and the row then keeps its
  // look. A change of PlayerLoadedLevel alone, for example, skips the row but still evaluates the
  // start button below.
  if (row != playerListEntries->end() && row->second && ready != changes.end() && ready->second.Is<bool>())
    if (auto* element = row->second->GetComponent<PlayerListElement>())
      element->SetPlayerReady(*ready->second.As<bool>());
  UpdateStartButton();
}

void SyncLobbyMain::OnPlayerNumberingChanged() {
  if (!playerListEntries) return;
  for (auto& [actor, row] : *playerListEntries)
    if (row)
      if (auto* element = row->GetComponent<PlayerListElement>()) element->OnPlayerNumberingChanged();
}

void SyncLobbyMain::OnDisconnected(platform::net::DisconnectCause cause) {
  // Applies the same exception as the base handler, so member rows and room rows are either both
  // cleared or both kept.
  if (cause != platform::net::DisconnectCause::ClientRequest) ClearRows();
  LobbyMain::OnDisconnected(cause);
}

// The non-synced lobby.

void NoneSyncLobbyMain::OnCreateRoomButtonClicked() {
  client_->CreateRoom(RoomNameToCreate(), RoomCreation::NoneSyncCreate(MaxPlayersText()));
}

void NoneSyncLobbyMain::OnJoinedRoom() { client_->LoadLevel(std::string(GameScene)); }

}  // namespace TeamplateGame
