/*
 * Adds the online handling to the home scene's frames: connection overlay and menu, create-room
 * form and room list. Each frame comes from BuildPanelFrame, then gets its components and
 * controls, and the controls are stored in the components' fields. The frames depend on each other
 * in one place: the room list looks up the online panel under the same parent and hands it the
 * list content and row template. The row template is also used by the stand-alone lobbies, in a
 * narrower form.
 */
#include "scenes/OnlinePanels.h"

#include "foundation/OpenScene.h"
#include "localization/TextTranslator.h"
#include "online/JoinRoomListPanel.h"
#include "online/ListRoomPanel.h"
#include "online/OnlinePanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/HomePanels.h"
#include "scenes/LocalizedField.h"
#include "scenes/SceneButton.h"

namespace TeamplateGame {

using namespace platform::ui;

namespace {

// Dereferenced without a check, so it is meant for objects that already carry a RectTransform.
RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

constexpr glm::vec2 kControl{560.0f, 88.0f};

// A centred column of controls under the frame's title.
platform::GameObject& Column(platform::GameObject& frame, float height) {
  // The column does not measure its content here: the caller passes the height, worked out as the
  // number of controls times kControl.y plus one spaceMedium for each gap between them. Adding a
  // control means changing that sum too.
  platform::GameObject* column = UiFactory::CreateObject(frame, "Form");
  RectOf(*column).Place({0.5f, 0.5f}, {kControl.x, height}, {0.0f, 40.0f});
  UiFactory::AddColumn(*column, UiTheme::Current().spaceMedium);
  return *column;
}

// Like a plain scene button but sized for the column; the click behaviour is left to the caller or
// to the component that receives the button.
Button* MenuButton(platform::GameObject& parent, const char* name, std::string_view key,
                   ButtonStyle style = ButtonStyle::Primary) {
  Button* button = CreateSceneButton(parent, name, {.labelKey = key, .style = style});
  RectOf(button->gameObject()).sizeDelta = kControl;
  return button;
}

// Makes an empty text whose left edge is x units from the row's left edge, centred vertically. The
// alignment works within the given width, which lets the count end and the maximum begin right at
// the slash.
Text* Cell(platform::GameObject& row, std::string_view name, float x, float width, TextAnchor alignment) {
  Text* text = UiFactory::CreateText(row, std::string(name), "", UiTheme::Current().fontBody, alignment);
  RectOf(text->gameObject()).Place({0.0f, 0.5f}, {width, 64.0f}, {x, 0.0f}, {0.0f, 0.5f});
  return text;
}

}  // namespace

platform::GameObject& BuildRoomRowTemplate(platform::GameObject& parent, bool withCreatorAndMap) {
  // The wide form is for the home list, the narrow one for the lobby panels, whose controls are
  // 640 across.
  const float width = withCreatorAndMap ? 1040.0f : 640.0f;
  Image* row = UiFactory::CreatePanel(parent, "RoomListEntry");
  RectOf(row->gameObject()).sizeDelta = {width, 88.0f};
  row->gameObject().AddComponent<RoomListElement>();
  Cell(row->gameObject(), RoomListElement::RoomNameChild, 24.0f, withCreatorAndMap ? 300.0f : 260.0f,
       TextAnchor::MiddleLeft);
  // Left edge of the count. In the narrow row the name ends at 284, the count runs from 300 to
  // 350, the slash to 370 and the maximum to 420, while the join button begins at 458. In the wide
  // row the map name ends at 720, so the same three cells run from 720 to 840 and the button
  // begins at 858.
  float x = 300.0f;
  if (withCreatorAndMap) {
    Cell(row->gameObject(), RoomListElement::PlayerNameChild, 330.0f, 220.0f, TextAnchor::MiddleLeft);
    Cell(row->gameObject(), RoomListElement::MapNameChild, 560.0f, 160.0f, TextAnchor::MiddleLeft);
    x = 720.0f;
  }
  Cell(row->gameObject(), RoomListElement::CountChild, x, 50.0f, TextAnchor::MiddleRight);
  // The slash is the same in every row, so its text is set here; the other cells stay empty until
  // a row is filled.
  Cell(row->gameObject(), "Slash", x + 50.0f, 20.0f, TextAnchor::MiddleCenter)->text("/");
  Cell(row->gameObject(), RoomListElement::MaxChild, x + 70.0f, 50.0f, TextAnchor::MiddleLeft);
  Button* join = CreateSceneButton(row->gameObject(), std::string(RoomListElement::JoinChild),
                                   {.labelKey = "Join_Text"});
  RectOf(join->gameObject()).Place({1.0f, 0.5f}, {170.0f, 68.0f}, {-12.0f, 0.0f}, {1.0f, 0.5f});
  // The template stays hidden; it is there to be copied.
  row->gameObject().SetActive(false);
  return row->gameObject();
}

platform::GameObject* BuildOnlinePanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  auto* online = frame->AddComponent<OnlinePanel>();
  auto* menu = frame->AddComponent<MainOnlinePanel>();
  // Six controls and five gaps: the three menu buttons plus the three lobby buttons from the loop
  // below, which comes to 528 plus the gaps.
  platform::GameObject& column = Column(*frame, 6 * kControl.y + 5 * UiTheme::Current().spaceMedium);
  menu->QuickPlayButton = MenuButton(column, "QuickPlayButton", "QuickPlay_Text");
  menu->CreateRoomButton = MenuButton(column, "CreateRoomButton", "CreateRoom_Text");
  menu->JoinRoomButton = MenuButton(column, "JoinRoomButton", "JoinRoom_Text");
  // The stand-alone lobbies: synced, not synced, and the one that enters "GamePlay".
  for (const auto& [scene, key] :
       {std::pair{"SyncLobby", "StartGame_Text"}, std::pair{"NoneSyncLobby", "StartPlay_Text"},
        std::pair{"Lobby", "Play_Text"}})
    MenuButton(column, scene, key, ButtonStyle::Secondary)
        ->gameObject()
        .AddComponent<OpenScene>()
        ->SceneName = scene;

  // Over everything until the client reaches the master server, and while a room's map loads.
  Image* overlay = UiFactory::CreateObject(*frame, "ConnectionPanel")->AddComponent<Image>();
  overlay->color = UiTheme::Current().background;
  // Stretched over the frame and left active, so the menu is covered from the start and becomes
  // usable once the overlay is switched off.
  RectOf(overlay->gameObject()).Stretch();
  Text* waiting = UiFactory::CreateText(overlay->gameObject(), "Connecting_Text", "",
                                        UiTheme::Current().fontTitle, TextAnchor::MiddleCenter);
  // The text's object name, "Connecting_Text", is the key the translator looks up.
  waiting->gameObject().AddComponent<TextTranslator>();
  RectOf(waiting->gameObject()).Place({0.5f, 0.5f}, {1000.0f, 120.0f});
  online->ConnectionPanel = &overlay->gameObject();
  return frame;
}

platform::GameObject* BuildCreateRoomPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  auto* form = frame->AddComponent<CreateRoomPamel>();
  // Four controls, the name field, two dropdowns and the button, with three gaps between them.
  platform::GameObject& column = Column(*frame, 4 * kControl.y + 3 * UiTheme::Current().spaceMedium);
  form->RoomNameInputField = CreateLocalizedField(column, "RoomNameInputField", "RoomName_Text");
  RectOf(form->RoomNameInputField->gameObject()).sizeDelta = kControl;
  // The choices begin at 2, so the selected index is not the player count: index 0 means "2" and
  // index 6 means "8".
  form->MaxPlayer = UiFactory::CreateDropdown(column, "MaxPlayer", {"2", "3", "4", "5", "6", "7", "8"});
  RectOf(form->MaxPlayer->gameObject()).sizeDelta = kControl;
  // These entries are spelled exactly like the map scenes' names; a new map needs an entry here to
  // be selectable.
  form->MapName = UiFactory::CreateDropdown(column, "MapName", {"FullMap", "Level1", "Level2", "Level3"});
  RectOf(form->MapName->gameObject()).sizeDelta = kControl;
  form->CreateRoomPane = MenuButton(column, "CreateRoomPane", "CreateRoom_Text");
  return frame;
}

platform::GameObject* BuildJoinRoomPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  ScrollRect* scroll = UiFactory::CreateScrollView(*frame, "RoomListPanel");
  RectOf(scroll->gameObject()).Place({0.5f, 0.5f}, {1080.0f, 560.0f}, {0.0f, 40.0f});
  // The wide rows take 1040 of the scroll view's 1080. The template is a child of the frame,
  // outside the scroll content that holds the listed rooms.
  platform::GameObject& rowTemplate = BuildRoomRowTemplate(*frame, true);
  auto* list = frame->AddComponent<JoinRoomListPanel>();
  list->RoomListPanel = &scroll->gameObject();
  list->RoomListContent = &scroll->content->gameObject();
  list->RoomListEntryTemplate = &rowTemplate;
  // The online panel owns the rows; it is built before this frame (the table's order).
  if (platform::Transform* online = parent.transform().Find("OnlinePanel"))
    if (auto* panel = online->gameObject().GetComponent<OnlinePanel>()) {
      // Both panels now point to the same content and template. If no online panel is found, the
      // frame is still returned, but without these links and without a ListRoomPanel.
      panel->RoomListContent = list->RoomListContent;
      panel->RoomListEntryTemplate = list->RoomListEntryTemplate;
      frame->AddComponent<ListRoomPanel>()->OnlinePanel = panel;
    }
  return frame;
}

}  // namespace TeamplateGame
