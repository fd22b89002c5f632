/*
 * Builds the lobby screens in code and wires them to their controllers. Each builder makes an
 * inactive root, adds the controller to it, then creates the panels and stores pointers to them
 * and their controls in the controller's fields. Clicks reach the controller either through
 * handlers bound here or through buttons handed over in those fields. The scene functions at the
 * end put a backdrop canvas under such a root and activate it as the last step, so the controller
 * wakes with its fields filled in. A caller that uses the panel builders directly has to do that
 * activation itself.
 */
#include "scenes/LobbyScenes.h"

#include "localization/TextTranslator.h"
#include "online/JoinRoomListPanel.h"
#include "online/LobbyMain.h"
#include "online/MainLobbyPanel.h"
#include "online/PlayerListElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/LocalizedField.h"
#include "scenes/OnlinePanels.h"
#include "scenes/SceneButton.h"

namespace TeamplateGame {

using namespace platform::ui;

namespace {

// The result is dereferenced unchecked, so the object must already have a RectTransform, as those
// made through UiFactory here do.
RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// With the 48 padding that Panel sets on both sides, 760 leaves 664 across, enough for the
// 640-wide controls.
constexpr glm::vec2 kPanelSize{760.0f, 860.0f};
constexpr glm::vec2 kControlSize{640.0f, 88.0f};

// A centred card holding a column of controls, shown by SetActivePanel.
platform::GameObject& Panel(platform::GameObject& root, const char* name, std::string_view titleKey) {
  // The title's word-list key doubles as its object's name, because that is where TextTranslator
  // reads it; renaming the title object would change the text. The panel is returned hidden, so a
  // builder must activate the one that is to be seen first.
  Image* panel = UiFactory::CreatePanel(root, name);
  RectOf(panel->gameObject()).Place({0.5f, 0.5f}, kPanelSize);
  const float gap = UiTheme::Current().spaceMedium;
  UiFactory::AddColumn(panel->gameObject(), gap, {48.0f, 48.0f, 48.0f, 48.0f});
  Text* title = UiFactory::CreateText(panel->gameObject(), std::string(titleKey), "",
                                      UiTheme::Current().fontTitle, TextAnchor::MiddleCenter);
  title->gameObject().AddComponent<TextTranslator>();
  RectOf(title->gameObject()).sizeDelta = {kControlSize.x, 96.0f};
  panel->gameObject().SetActive(false);
  return panel->gameObject();
}

// A button sized for a panel's column. No position is set, since the column places its children,
// and no click handler is attached: the caller passes the button to Bind or stores it in the
// controller.
Button* Action(platform::GameObject& parent, const char* name, std::string_view key,
               ButtonStyle style = ButtonStyle::Primary) {
  Button* button = CreateSceneButton(parent, name, {.labelKey = key, .style = style});
  RectOf(button->gameObject()).sizeDelta = kControlSize;
  return button;
}

// A text input with a translated hint, sized like the buttons so that both line up in the column.
InputField* Field(platform::GameObject& parent, const char* name, std::string_view hintKey) {
  InputField* field = CreateLocalizedField(parent, name, hintKey);
  RectOf(field->gameObject()).sizeDelta = kControlSize;
  return field;
}

// One member's row: colour patch, name, ready mark and (the owner's only) ready toggle.
platform::GameObject& PlayerRowTemplate(platform::GameObject& parent) {
  // Everything inside the row is placed by hand from its left or right edge, as the row has no
  // column or layout of its own. Each part is also stored in the PlayerListElement, so code that
  // fills a row can reach it through the element's fields.
  Image* row = UiFactory::CreatePanel(parent, "PlayerListEntry");
  RectOf(row->gameObject()).sizeDelta = {kControlSize.x, 96.0f};
  auto* element = row->gameObject().AddComponent<PlayerListElement>();

  // The children take their names from PlayerListElement's constants, which keeps the hierarchy
  // and that class in step if a name changes.
  Image* colour = UiFactory::CreateObject(row->gameObject(), std::string(PlayerListElement::ColorChild))
                      ->AddComponent<Image>();
  colour->cornerRadius = 12.0f;
  colour->color = {0.0f, 0.0f, 0.0f, 1.0f};
  RectOf(colour->gameObject()).Place({0.0f, 0.5f}, {56.0f, 56.0f}, {24.0f, 0.0f}, {0.0f, 0.5f});
  element->PlayerColorImage = colour;

  Text* name = UiFactory::CreateText(row->gameObject(), std::string(PlayerListElement::NameChild), "",
                                     UiTheme::Current().fontBody);
  RectOf(name->gameObject()).Place({0.0f, 0.5f}, {300.0f, 72.0f}, {100.0f, 0.0f}, {0.0f, 0.5f});
  element->PlayerNameText = name;

  Image* mark = UiFactory::CreateObject(row->gameObject(), std::string(PlayerListElement::ReadyMarkChild))
                    ->AddComponent<Image>();
  mark->cornerRadius = 20.0f;
  mark->color = UiTheme::Current().success;
  // Offsets from the right edge are negative, with the pivot on the same side. In a 640-wide row
  // the mark covers 380 to 420 and the ready button 454 to 624, so the two stay apart when the
  // mark is shown.
  RectOf(mark->gameObject()).Place({1.0f, 0.5f}, {40.0f, 40.0f}, {-220.0f, 0.0f}, {1.0f, 0.5f});
  // A new row starts as not ready, which agrees with the NotReadyKey label on the button below.
  mark->gameObject().SetActive(false);
  element->PlayerReadyImage = mark;

  Button* ready =
      CreateSceneButton(row->gameObject(), std::string(PlayerListElement::ReadyButtonChild),
                        {.labelKey = PlayerListElement::NotReadyKey, .style = ButtonStyle::Secondary});
  RectOf(ready->gameObject()).Place({1.0f, 0.5f}, {170.0f, 72.0f}, {-16.0f, 0.0f}, {1.0f, 0.5f});
  element->PlayerReadyButton = ready;
  // Hidden because this object is a pattern to copy and must not show up as a member itself.
  row->gameObject().SetActive(false);
  return row->gameObject();
}

// Connects a click to a LobbyMain member function. The call goes through a member pointer, so a
// virtual operation reaches the override of the concrete lobby. The lambda keeps a reference to
// the lobby, not a copy, so the lobby has to be alive whenever the button can be clicked.
void Bind(Button* button, LobbyMain& lobby, void (LobbyMain::*operation)()) {
  button->onClick.Add(lobby, [&lobby, operation] { (lobby.*operation)(); });
}

}  // namespace

LobbyMain* BuildLobbyPanels(platform::GameObject& canvas, bool synced) {
  platform::GameObject* root = UiFactory::CreateObject(canvas, "Lobby");
  RectOf(*root).Stretch();
  // This must come before the controller is added: on an active object the component could wake
  // while its panel fields are still empty.
  root->SetActive(false);
  // The casts give both branches the type LobbyMain*; the two derived pointer types have no common
  // type that the conditional operator could find by itself.
  LobbyMain* lobby = synced ? static_cast<LobbyMain*>(root->AddComponent<SyncLobbyMain>())
                            : static_cast<LobbyMain*>(root->AddComponent<NoneSyncLobbyMain>());

  platform::GameObject& login = Panel(*root, "LoginPanel", "Login_Text");
  lobby->LoginPanel = &login;
  lobby->PlayerNameInput = Field(login, "PlayerNameInput", "PlayerName_Text");
  // Stored in the controller and, unlike the buttons of the next panels, given no click handler
  // here.
  lobby->LoginButton = Action(login, "LoginButton", "Login_Text");
  // Panel returns its card hidden, so the login card is switched on here as the first screen; the
  // other panels stay hidden until the controller shows them.
  login.SetActive(true);

  platform::GameObject& selection = Panel(*root, "SelectionPanel", "Online_Text");
  lobby->SelectionPanel = &selection;
  Bind(Action(selection, "CreateRoomButton", "CreateRoom_Text"), *lobby, &LobbyMain::OnCreateRoomPanelShown);
  Bind(Action(selection, "QuickPlayButton", "QuickPlay_Text"), *lobby,
       &LobbyMain::OnJoinRandomRoomButtonClicked);
  Bind(Action(selection, "RoomListButton", "Rooms_Text"), *lobby, &LobbyMain::OnRoomListButtonClicked);

  platform::GameObject& create = Panel(*root, "CreateRoomPanel", "CreateRoom_Text");
  lobby->CreateRoomPanel = &create;
  lobby->RoomNameInputField = Field(create, "RoomNameInputField", "RoomName_Text");
  lobby->MaxPlayersInputField = Field(create, "MaxPlayersInputField", "PlayerCount_Text");
  Bind(Action(create, "CreateRoomPanelButton", "CreateRoom_Text"), *lobby,
       &LobbyMain::OnCreateRoomButtonClicked);
  Bind(Action(create, "BackButton", "Back_Text", ButtonStyle::Secondary), *lobby,
       &LobbyMain::OnBackButtonClicked);

  platform::GameObject& list = Panel(*root, "RoomListPanel", "Rooms_Text");
  lobby->RoomListPanel = &list;
  ScrollRect* scroll = UiFactory::CreateScrollView(list, "RoomList");
  RectOf(scroll->gameObject()).sizeDelta = {kControlSize.x, 480.0f};
  lobby->RoomListContent = &scroll->content->gameObject();
  // The narrow row without creator and map, 640 wide, matches the width of the scroll view above.
  // It hangs under the panel and not under the scroll content, so clearing or counting the
  // content's children does not touch the template.
  lobby->RoomListEntryTemplate = &BuildRoomRowTemplate(list, false);
  // The list component shares the panel, content and template with the lobby controller. Both
  // refer to the same objects, so a change to one set of fields has to be made to the other as
  // well.
  auto* rooms = list.AddComponent<JoinRoomListPanel>();
  rooms->RoomListPanel = &list;
  rooms->RoomListContent = lobby->RoomListContent;
  rooms->RoomListEntryTemplate = lobby->RoomListEntryTemplate;
  Bind(Action(list, "BackButton", "Back_Text", ButtonStyle::Secondary), *lobby,
       &LobbyMain::OnBackButtonClicked);

  // The room panels belong to the synced lobby. The fields filled here are declared on
  // SyncLobbyMain and cannot be reached through the base pointer; for the other kind the cast
  // gives null and the block is skipped.
  if (auto* sync = dynamic_cast<SyncLobbyMain*>(lobby)) {
    sync->JoinRandomRoomPanel = &Panel(*root, "JoinRandomRoomPanel", "Connecting_Text");
    platform::GameObject& inside = Panel(*root, "InsideRoomPanel", "Online_Text");
    sync->InsideRoomPanel = &inside;
    Text* roomName =
        UiFactory::CreateText(inside, "RoomName", "", UiTheme::Current().fontBody, TextAnchor::MiddleCenter);
    RectOf(roomName->gameObject()).sizeDelta = {kControlSize.x, 56.0f};
    sync->RoomNameText = roomName;
    // Groups the two buttons into a single entry of the column so that they can sit side by side.
    // Two widths of 310 in the 640-wide group leave a gap of 20 between them.
    platform::GameObject* actions = UiFactory::CreateObject(inside, "RoomActions");
    RectOf(*actions).sizeDelta = kControlSize;
    Button* start = CreateSceneButton(*actions, "StartGameButton", {.labelKey = "StartGame_Text"});
    RectOf(start->gameObject()).Place({0.0f, 0.5f}, {310.0f, 88.0f}, {0.0f, 0.0f}, {0.0f, 0.5f});
    // Hidden at first; the controller gets the pointer below and can show it when the game may be
    // started.
    start->gameObject().SetActive(false);
    Bind(start, *lobby, &LobbyMain::OnStartGameButtonClicked);
    sync->StartGameButton = start;
    Button* leave = CreateSceneButton(*actions, "LeaveGameButton",
                                      {.labelKey = "Back_Text", .style = ButtonStyle::Secondary});
    RectOf(leave->gameObject()).Place({1.0f, 0.5f}, {310.0f, 88.0f}, {0.0f, 0.0f}, {1.0f, 0.5f});
    Bind(leave, *lobby, &LobbyMain::OnLeaveGameButtonClicked);
    // Placed under the root, not in the inside-room panel, so the template is no entry in that
    // panel's column.
    sync->PlayerListEntryTemplate = &PlayerRowTemplate(*root);
  }
  return lobby;
}

MainLobbyPanel* BuildMainLobbyPanels(platform::GameObject& canvas) {
  platform::GameObject* root = UiFactory::CreateObject(canvas, "Lobby");
  RectOf(*root).Stretch();
  // Deactivated before the controller is added, for the same reason as in BuildLobbyPanels.
  root->SetActive(false);
  auto* lobby = root->AddComponent<MainLobbyPanel>();

  Text* status = UiFactory::CreateText(*root, "ConnectionStatus", "", UiTheme::Current().fontBody);
  // Anchor and pivot are both the top left corner and y grows downwards, so the line sits 24 in
  // from the left and top edges.
  RectOf(status->gameObject()).Place({0.0f, 0.0f}, {900.0f, 64.0f}, {24.0f, 24.0f}, {0.0f, 0.0f});
  lobby->connectionStatus = status;

  platform::GameObject& selection = Panel(*root, "SelectionPanel", "Online_Text");
  lobby->SelectionPanel = &selection;
  // There is no login step in this lobby, so the selection is the first panel and is switched on
  // at once.
  selection.SetActive(true);
  Button* quick = Action(selection, "QuickPlayButton", "QuickPlay_Text");
  // MainLobbyPanel is not passed through Bind, which takes a LobbyMain. The lambda copies the
  // pointer, so it does not depend on this function's local variable after the return.
  quick->onClick.Add(*lobby, [lobby] { lobby->OnJoinRandomRoomButtonClicked(); });

  // Created after the status line and the selection, and stretched over the whole root, so that it
  // lies on top of both when shown.
  Image* loading = UiFactory::CreateObject(*root, "LoadingPanel")->AddComponent<Image>();
  loading->color = UiTheme::Current().background;
  RectOf(loading->gameObject()).Stretch();
  auto* overlay = loading->gameObject().AddComponent<LoadingPanel>();
  Text* waiting = UiFactory::CreateText(loading->gameObject(), "Waiting", "", UiTheme::Current().fontTitle,
                                        TextAnchor::MiddleCenter);
  RectOf(waiting->gameObject()).Place({0.5f, 0.5f}, {1000.0f, 120.0f});
  overlay->waitingText = waiting;
  // Hidden after its text is connected; the controller gets the overlay component below and
  // decides when it appears.
  loading->gameObject().SetActive(false);
  lobby->loadingPanel = overlay;
  return lobby;
}

namespace {

// The background is the canvas's first child, so whatever the caller adds afterwards is drawn over
// it. The returned object is the canvas, not the background, and serves as the parent for the
// panels.
platform::GameObject& Backdrop(const char* name) {
  Canvas* canvas = UiFactory::CreateCanvas(name);
  Image* background = UiFactory::CreateObject(canvas->gameObject(), "Background")->AddComponent<Image>();
  background->color = UiTheme::Current().background;
  RectOf(background->gameObject()).Stretch();
  return canvas->gameObject();
}

}  // namespace

void BuildSyncLobbyScene(platform::Scene&) {
  // Activation waits until the builder has returned, when the panels and fields are complete; the
  // two functions below keep the same order.
  BuildLobbyPanels(Backdrop("SyncLobby"), true)->gameObject().SetActive(true);
}
void BuildNoneSyncLobbyScene(platform::Scene&) {
  BuildLobbyPanels(Backdrop("NoneSyncLobby"), false)->gameObject().SetActive(true);
}
void BuildMainLobbyScene(platform::Scene&) {
  BuildMainLobbyPanels(Backdrop("Lobby"))->gameObject().SetActive(true);
}

}  // namespace TeamplateGame
