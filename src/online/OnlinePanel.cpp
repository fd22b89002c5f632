/*
 * Turns button presses on the home scene into requests to the room client, and the client's
 * callbacks into room rows, scene loads and dialogs. OnlinePanel registers as a listener in Awake,
 * and its callbacks keep the room cache and the row map in step: the cache changes first, then the
 * rows follow it. The create form, the menu and rows without a client of their own reach the
 * client through OnlinePanel::instance. The chosen map travels from the form to the panel's
 * CurrentMapName, which serves as the fallback scene when a room is joined.
 */
#include "online/OnlinePanel.h"

#include <algorithm>

#include "foundation/ConfirmationPanel.h"
#include "foundation/GameConstant.h"
#include "foundation/PlayerManager.h"
#include "foundation/ScenesManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "localization/LanguageManager.h"
#include "online/PlayerReadiness.h"
#include "online/RoomCreation.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
namespace {

platform::net::RoomClient* EngineClient() {
  auto* network = platform::FindService<platform::netview::NetworkService>();
  return network ? &network->Client() : nullptr;
}

// A missing key gives an empty view, the same as a property that has no text. The result is a
// view, so a caller that keeps the text copies it, as RoomListElement::Initialize does.
std::string_view Property(const platform::net::Properties& properties, std::string_view key) {
  const auto it = properties.find(key);
  return it == properties.end() ? std::string_view() : it->second.TextOr("");
}

bool IsOnlineScene(std::string_view scene) {
  const auto& scenes = ScenesManager::OnlineScenes();
  return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

// Sets the field only when both the named child and the component on it exist. Otherwise the field
// keeps what it had, so a reference assigned elsewhere survives and binding twice is harmless.
template <class T>
void BindChild(const platform::Component& owner, std::string_view name, platform::Ref<T>& field) {
  if (platform::Transform* child = owner.transform().Find(name))
    if (T* part = child->gameObject().template GetComponent<T>()) field = part;
}

}  // namespace

// Set in Awake by the latest panel to wake and cleared by that same panel's OnDestroy; the other
// classes here test it for null before use.
OnlinePanel* OnlinePanel::instance = nullptr;

// Copies the references and the client but leaves CurrentMapName, the room cache and the row map
// at their defaults. A clone therefore never holds, or destroys, the rows of the panel it was
// copied from. It is not registered with the client by the copy; its own Awake does that.
OnlinePanel::OnlinePanel(const OnlinePanel& other)
    : platform::Component(other),
      platform::net::RoomEvents(other),
      ConnectionPanel(other.ConnectionPanel),
      MainOnlinePanel(other.MainOnlinePanel),
      CreateRoomPanel(other.CreateRoomPanel),
      RoomListPanel(other.RoomListPanel),
      RoomNameInputField(other.RoomNameInputField),
      MaxPlayer(other.MaxPlayer),
      MapName(other.MapName),
      RoomListContent(other.RoomListContent),
      RoomListEntryTemplate(other.RoomListEntryTemplate),
      client_(other.client_) {}

std::string OnlinePanel::SceneAfterJoin(const platform::net::RoomState& room, std::string_view fallback) {
  const std::string roomScene = room.scene.value_or("");  // outlives the views below
  // Candidates are tried in order of authority and the first online scene wins. With no
  // synchronized scene, a map property that is not an online scene and the fallback "FullMap", the
  // first is skipped silently, the second is logged, and the third is returned if it is listed.
  for (std::string_view scene :
       {std::string_view(roomScene), Property(room.properties, GameConstant::KeyMapName), fallback}) {
    if (scene.empty()) continue;
    if (IsOnlineScene(scene)) return std::string(scene);
    platform::Log::Warning("Room '{}' names scene '{}', which is no online scene", room.name, scene);
  }
  // The last resort is returned without checking it against the list, so the caller always gets a
  // name to load.
  return std::string(DefaultMap);
}

void OnlinePanel::Awake() {
  instance = this;
  // A client given through UseClient, or copied from another panel, takes precedence over the
  // engine's.
  if (!client_) client_ = EngineClient();
  if (!client_) {
    platform::Log::Error("OnlinePanel: no network client");
    return;
  }
  client_->SetAutomaticallySyncScene(true);
  client_->AddListener(this);
}

void OnlinePanel::OnDestroy() {
  // Another panel may have woken since and taken the pointer; clearing it regardless would cut the
  // form and the menu off from that panel.
  if (instance == this) instance = nullptr;
  // The client is not owned here and may outlive the panel, so it must stop calling back into it.
  if (client_) client_->RemoveListener(this);
}

// Panels are matched by object name, so a name that fits none of the three hides them all. The
// connection overlay is not in the list and keeps its state.
void OnlinePanel::SetActivePanel(std::string_view activePanel) {
  for (platform::GameObject* panel : {MainOnlinePanel.Get(), CreateRoomPanel.Get(), RoomListPanel.Get()})
    if (panel) panel->SetActive(panel->Name() == activePanel);
}

void OnlinePanel::OnBackButtonClicked() {
  if (MainOnlinePanel) SetActivePanel(MainOnlinePanel->Name());
}

void OnlinePanel::OnRoomListButtonClicked() {
  // The panel opens without waiting for the lobby; rows appear when OnRoomListUpdate arrives.
  if (!client_->InLobby()) client_->JoinLobby();
  if (RoomListPanel) SetActivePanel(RoomListPanel->Name());
}

void OnlinePanel::OnJoinRandomRoomButtonClicked() { client_->JoinRandomRoom(); }

void OnlinePanel::OnCreateRoomButtonClicked() {
  // A missing input field counts as an empty name, just as a missing dropdown or caption below
  // counts as empty text.
  const std::string typed = RoomNameInputField ? RoomCreation::CutToBytes(RoomNameInputField->text()) : "";
  const std::string caption = MaxPlayer && MaxPlayer->captionText ? MaxPlayer->captionText->text() : "";
  client_->CreateRoom(RoomCreation::NameOrGenerated(typed), RoomCreation::HomePanelCreate(caption));
}

void OnlinePanel::OnLoginButtonClicked() {
  // The name is set before connecting; a draw of 42 gives "PLayer42".
  client_->SetNickName("PLayer" + std::to_string(platform::Random::Range(0, 1000)));
  client_->ConnectUsingSettings();
}

void OnlinePanel::OnStartGameButtonClicked() {
  client_->SetRoomProperties({}, false, false);
  client_->LoadLevel(CurrentMapName);
  // Within this class only OnConnectedToMaster hides the overlay again.
  if (platform::GameObject* overlay = ConnectionPanel.Get()) overlay->SetActive(true);
}
void OnlinePanel::OnLeaveGameButtonClicked() { client_->LeaveRoom(true); }
void OnlinePanel::ReConnect() { client_->Reconnect(); }

void OnlinePanel::ExitFromLobby() {
  if (UiHomeSceneController* stack = UiHomeSceneController::Instance()) stack->BackButton();
}

// The qualified call is needed: inside the class the plain name would find this method, not the
// free function. Without a client the answer is false.
bool OnlinePanel::CheckPlayersReady() const { return client_ && TeamplateGame::CheckPlayersReady(*client_); }

// Removes the rows only. Callers clear cachedRoomList as well, or the next UpdateRoomListView
// would build the rows again.
void OnlinePanel::ClearRoomListView() {
  for (auto& [name, row] : roomListEntries)
    if (row) platform::Destroy(row.Get());
  roomListEntries.clear();
}

// A listed room keeps its row, brought up to date: the list refreshes whenever a room's
// properties change (a rising water's every step), and a new row under the finger would lose
// the player's press. Rows of rooms no longer listed go.
void OnlinePanel::UpdateRoomListView() {
  const auto& rooms = cachedRoomList.Rooms();
  // With rows A and B and a cache of B and C, this loop destroys A and keeps B; the next one
  // refreshes B and makes C. Erasing yields the following iterator, so only a kept row advances by
  // hand. An entry whose reference is empty is erased too, which lets the next loop dereference
  // what remains and make that room a new row.
  for (auto it = roomListEntries.begin(); it != roomListEntries.end();) {
    if (it->second && rooms.contains(it->first)) {
      ++it;
      continue;
    }
    if (it->second) platform::Destroy(it->second.Get());
    it = roomListEntries.erase(it);
  }
  for (const auto& [name, room] : rooms) {
    if (auto it = roomListEntries.find(name); it != roomListEntries.end()) {
      if (auto* element = it->second->GetComponent<RoomListElement>()) element->Initialize(name, room);
      continue;
    }
    platform::GameObject* row =
        RoomListElement::MakeRow(RoomListEntryTemplate.Get(), RoomListContent.Get(), name, room, client_);
    // MakeRow gives null only when the template or the content is missing, which would be the same
    // for every remaining room.
    if (!row) return;
    roomListEntries[name] = row;
  }
}

void OnlinePanel::OnConnectedToMaster() {
  if (platform::GameObject* overlay = ConnectionPanel.Get()) overlay->SetActive(false);
}

void OnlinePanel::OnRoomListUpdate(const std::vector<platform::net::RoomListEntry>& rooms) {
  // The rows are built from the cache and not from this argument, so the cache has to be updated
  // first.
  cachedRoomList.Apply(rooms);
  UpdateRoomListView();
}

void OnlinePanel::OnLeftLobby() {
  cachedRoomList.Clear();
  ClearRoomListView();
}

// Quick play found no room to join, so the player opens one. The options are made from the
// nickname held before the next line replaces it with the player's saved name.
void OnlinePanel::OnJoinRandomFailed(platform::net::ErrorCode, const std::string&) {
  const platform::net::RoomOptions options =
      RoomCreation::HomeQuickPlayFallback(client_->NickName(), CurrentMapName);
  if (const PlayerManager* player = PlayerManager::Instance()) client_->SetNickName(player->Name());
  client_->CreateRoom(RoomCreation::GeneratedRoomName(), options);
}

void OnlinePanel::OnJoinedRoom() {
  client_->LoadLevel(SceneAfterJoin(*client_->CurrentRoom(), CurrentMapName));
  if (platform::GameObject* overlay = ConnectionPanel.Get()) overlay->SetActive(true);
}

void OnlinePanel::OnDisconnected(platform::net::DisconnectCause cause) {
  // A disconnect the client itself asked for raises no dialog or event, and leaves the cache and
  // rows as they are.
  if (cause == platform::net::DisconnectCause::ClientRequest) return;
  cachedRoomList.Clear();
  ClearRoomListView();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(GameConstant::DissconnectLoby_analaytics);
  if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
    dialog->ShowConfirmationPanel(
        "Disconnected__Message", "Exit_SetText", "Rejoin_SetText", [this] { ExitFromLobby(); },
        [this] { ReConnect(); });
}

// A room row.

void RoomListElement::Awake() { BindParts(); }

// Runs from both Awake and Initialize, so whichever comes first finds the parts.
void RoomListElement::BindParts() {
  BindChild(*this, RoomNameChild, RoomNameText);
  BindChild(*this, PlayerNameChild, PlayerNameText);
  BindChild(*this, MapNameChild, MapNameText);
  BindChild(*this, CountChild, CounPlayerRoomText);
  BindChild(*this, MaxChild, MaxPlayerseText);
  BindChild(*this, JoinChild, JoinRoomButton);
}

// Needs JoinRoomButton bound already; a row without a button simply cannot be pressed.
void RoomListElement::Start() {
  if (platform::ui::Button* join = JoinRoomButton.Get())
    join->onClick.Add(*this, [this] { JoinRoomButtonClick(); });
}

void RoomListElement::Initialize(const std::string& room, const std::string& playerName,
                                 const std::string& map, std::uint8_t currentPlayers,
                                 std::uint8_t maxPlayers) {
  BindParts();  // the row may be filled while its list is hidden, before it wakes
  // This is the key the join button sends, kept apart from the label so that joining works even if
  // the row has no name text.
  roomName = room;
  mapName = map;
  const auto set = [](platform::Ref<platform::ui::Text>& text, std::string value) {
    if (text) text->text(std::move(value));
  };
  set(RoomNameText, room);
  set(PlayerNameText, playerName);
  set(MapNameText, map);
  set(CounPlayerRoomText, std::to_string(currentPlayers));
  set(MaxPlayerseText, std::to_string(maxPlayers));
}

// The scene to load comes from the room once joined, so a row only joins.
void RoomListElement::Initialize(const std::string& room, const platform::net::RoomListEntry& entry) {
  // The player count wraps while the maximum saturates: 260 players show as 4, but a maximum of
  // 300 shows as 255 and -1 as 0.
  Initialize(room, std::string(Property(entry.properties, GameConstant::KeyPlayerName)),
             std::string(Property(entry.properties, GameConstant::KeyMapName)),
             static_cast<std::uint8_t>(entry.playerCount % 256),
             static_cast<std::uint8_t>(std::clamp(entry.maxPlayers, 0, 255)));
}

platform::GameObject* RoomListElement::MakeRow(platform::GameObject* original, platform::GameObject* content,
                                               const std::string& room,
                                               const platform::net::RoomListEntry& entry,
                                               platform::net::RoomClient* client) {
  if (!original || !content) return nullptr;
  platform::GameObject* row = platform::Instantiate(original);
  row->transform().SetParent(&content->transform(), false);
  // Set after parenting, so the row has scale 1 relative to the content whatever scale the
  // template carried.
  row->transform().LocalScale(glm::vec3(1.0f));
  row->SetActive(true);
  // A template without a RoomListElement still yields a visible row, only unfilled. The caller
  // keeps the returned object and destroys it when the room goes.
  if (auto* element = row->GetComponent<RoomListElement>()) {
    element->Initialize(room, entry);
    if (client) element->JoinThrough(*client);
  }
  return row;
}

// The row's own client comes first, then the home panel's; with neither, the press does nothing.
void RoomListElement::JoinRoomButtonClick() {
  platform::net::RoomClient* client = client_;
  if (!client && OnlinePanel::instance) client = OnlinePanel::instance->Client();
  if (client) client->JoinRoom(roomName);
}

// The home create-room form.

void CreateRoomPamel::Start() {
  if (platform::ui::Dropdown* map = MapName.Get())
    map->onValueChanged.Add(*this, [this](int) { MapNameOnSelect(); });
  if (platform::ui::Button* create = CreateRoomPane.Get())
    create->onClick.Add(*this, [this] { CreateRoomButton(); });
  if (platform::ui::InputField* name = RoomNameInputField.Get()) {
    // CreateRoomButton writes the shaped name back into the field, which arrives here as a change.
    // Comparing it with the shaped form of typed_ keeps the raw text, so a second press shapes
    // what the player typed and not text already shaped.
    name->onValueChanged.Add(*this, [this](const std::string& text) {
      // A change that is not the shaped form we set ourselves is typing.
      if (RoomCreation::CutToBytes(LanguageManager::ArabicText(typed_)) != text) typed_ = text;
    });
    if (LanguageManager* language = LanguageManager::instance())
      if (platform::ui::Text* text = name->textComponent.Get()) text->font(language->GetFont());
  }
}

void CreateRoomPamel::MapNameOnSelect() {
  platform::ui::Dropdown* map = MapName.Get();
  if (!map || !OnlinePanel::instance) return;
  const auto& options = map->Options();
  // With three options, values 0 to 2 are accepted; -1 or 3 leaves the earlier map name in place.
  if (map->Value() >= 0 && map->Value() < static_cast<int>(options.size()))
    OnlinePanel::instance->CurrentMapName = options[static_cast<std::size_t>(map->Value())].text;
}

void CreateRoomPamel::CreateRoomButton() {
  OnlinePanel* panel = OnlinePanel::instance;
  platform::net::RoomClient* client = panel ? panel->Client() : nullptr;
  if (!client) return;
  // The room's name travels shaped, cut so that the shaped form fits the server's limit.
  const std::string shaped = RoomCreation::CutToBytes(LanguageManager::ArabicText(typed_));
  // The field shows the shaped text, but a name generated for an empty field is sent without being
  // shown.
  if (platform::ui::InputField* name = RoomNameInputField.Get()) name->text(shaped);
  const std::string roomName = RoomCreation::NameOrGenerated(shaped);
  platform::ui::Dropdown* count = MaxPlayer.Get();
  const int players =
      RoomCreation::PlayersFromText(count && count->captionText ? count->captionText->text() : "");
  // Stays empty when there is no map list or its value is out of range. It is read from the list
  // directly, so it does not depend on MapNameOnSelect having run.
  std::string map;
  if (platform::ui::Dropdown* maps = MapName.Get())
    if (maps->Value() >= 0 && maps->Value() < static_cast<int>(maps->Options().size()))
      map = maps->Options()[static_cast<std::size_t>(maps->Value())].text;
  // Built before the nickname changes below, so the form's options receive the earlier one.
  const platform::net::RoomOptions options = RoomCreation::HomeForm(players, client->NickName(), map);
  if (const PlayerManager* player = PlayerManager::Instance()) client->SetNickName(player->Name());
  client->CreateRoom(roomName, options);
}

// The online menu.

void MainOnlinePanel::Start() {
  // Takes a pointer to member so that one lambda serves both buttons. The stack and the panels are
  // looked up at each press, and a missing one makes the press do nothing.
  const auto open = [](platform::Ref<platform::GameObject> UiHomeSceneReferences::*panel) {
    UiHomeSceneController* stack = UiHomeSceneController::Instance();
    UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
    if (stack && panels) stack->OpenClosePanel((panels->*panel).Get(), panels->OnlinePanel.Get());
  };
  // Looked up at press time, since OnlinePanel may not have woken when this Start runs.
  const auto client = [] { return OnlinePanel::instance ? OnlinePanel::instance->Client() : nullptr; };
  if (platform::ui::Button* quick = QuickPlayButton.Get())
    quick->onClick.Add(*this, [client] {
      if (auto* c = client()) c->JoinRandomRoom();
    });
  if (platform::ui::Button* create = CreateRoomButton.Get())
    create->onClick.Add(*this, [open] { open(&UiHomeSceneReferences::CreateRoomPanel); });
  if (platform::ui::Button* join = JoinRoomButton.Get())
    join->onClick.Add(*this, [open, client] {
      // The lobby is requested only when the client is not in it already, and the join panel opens
      // even without a client.
      if (auto* c = client(); c && !c->InLobby()) c->JoinLobby();
      open(&UiHomeSceneReferences::JoinRoomPanel);
    });
}

}  // namespace TeamplateGame
