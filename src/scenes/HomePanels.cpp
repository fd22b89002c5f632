/*
 * Builds the home scene's frames in three layers. BuildBareFrame makes the hidden full-screen
 * object with its transition, backdrop and title, BuildPanelFrame adds the way back, and a builder
 * per row puts in the content. HomePanelTable ties frame names to builders; its caller runs the
 * rows in order and keeps the returned objects. Where a frame has its own component, the builder
 * stores the created buttons in that component's fields. MainHomeScenePanel is the one frame
 * switched on here, while the others wait to be opened.
 */
#include "scenes/HomePanels.h"

#include "foundation/BackButton.h"
#include "foundation/MainMenuPanel.h"
#include "foundation/OpenScene.h"
#include "foundation/SelectTypePlayPanel.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "localization/TextTranslator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenShapeSwitch.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/GaragePanelsBuilder.h"
#include "scenes/LevelPickers.h"
#include "scenes/OnlinePanels.h"
#include "scenes/OnlineWidgets.h"
#include "scenes/RateUsPanelBuilder.h"
#include "scenes/SceneButton.h"
#include "scenes/SceneSprites.h"
#include "scenes/ScreenShotPanelBuilder.h"
#include "scenes/SettingPanelBuilder.h"

namespace TeamplateGame {

using namespace platform::ui;

namespace {

// Dereferences without a check, so the object must already carry a RectTransform. Objects from
// UiFactory and CreateSceneButton are passed here straight after creation.
RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// A self-localizing label named by its key.
Text* Label(platform::GameObject& parent, std::string_view key, float size, TextAnchor alignment) {
  // The key becomes the object's name and the text starts empty, leaving the words to the
  // translator. BuildConnectingPanel also finds its title by this name, so a renamed label would
  // be missed there.
  Text* text = UiFactory::CreateText(parent, std::string(key), "", size, alignment);
  text->gameObject().AddComponent<TextTranslator>();
  return text;
}

// A grid of cards centred under the title: `landscape` columns on a landscape screen, one
// column on a portrait one.
platform::GameObject& CardGrid(platform::GameObject& frame, glm::vec2 cell, int count, int landscape) {
  // The count must equal the number of cards the caller adds afterwards, because the grid's size
  // is worked out here, before any card exists.
  platform::GameObject* grid = UiFactory::CreateObject(frame, "Cards");
  constexpr float kGap = 32.0f;
  // Size of the whole grid for a number of columns, with rows rounded up and gaps only between
  // cells. Four cells of 400 by 250 in 2 columns take 2 rows, so 832 by 532; in 1 column they take
  // 4 rows, so 400 by 1096.
  const auto span = [&](int columns) {
    const int rows = (count + columns - 1) / columns;
    return glm::vec2(columns * cell.x + (columns - 1) * kGap, rows * cell.y + (rows - 1) * kGap);
  };
  RectOf(*grid).Place({0.5f, 0.5f}, span(landscape), {0.0f, 40.0f});
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = cell;
  layout->cellSpacing = {kGap, kGap};
  layout->fixedColumns = landscape;
  // The switch holds columns and size for both shapes, since one without the other would leave the
  // cards spilling out of their rectangle or off centre. The landscape values repeat those set
  // above.
  auto* shape = grid->AddComponent<ScreenShapeSwitch>();
  shape->landscapeColumns = landscape;
  shape->portraitColumns = 1;
  shape->landscapeSize = span(landscape);
  shape->portraitSize = span(1);
  return *grid;
}

// A tall card: icon above a caption.
Button* Card(platform::GameObject& parent, const std::string& name, std::string_view key,
             std::string_view icon) {
  // Starts as an ordinary labelled button, then gets its own large picture and has the caption
  // moved below it. The button is returned unwired; the caller decides what a click does.
  Button* button = CreateSceneButton(parent, name, {.labelKey = key, .style = ButtonStyle::Secondary});
  platform::GameObject& object = button->gameObject();
  Image* picture = UiFactory::CreateObject(object, "Icon")->AddComponent<Image>();
  picture->sprite = IconSprite(icon);
  picture->preserveAspect = true;
  // The picture lies over the button, so it is kept out of raycasts and the pointer reaches the
  // button itself.
  picture->raycastTarget = false;
  // Vertical positions run downwards: anchor y 0 is the top edge and 1 the bottom. The icon
  // therefore sits 36 below the top, and the caption's -24 lifts it off the bottom.
  RectOf(picture->gameObject()).Place({0.5f, 0.0f}, {112.0f, 112.0f}, {0.0f, 36.0f});
  if (auto* caption = object.GetComponentInChildren<Text>(true)) {
    caption->fontSize = UiTheme::Current().fontHeading;
    RectOf(caption->gameObject()).Place({0.5f, 1.0f}, {280.0f, 72.0f}, {0.0f, -24.0f});
  }
  return button;
}

platform::GameObject* BuildMainHomeScenePanel(platform::GameObject& parent, const HomePanelRow& row) {
  // The bare frame is used because this is the root panel, with nothing to go back to.
  platform::GameObject* frame = BuildBareFrame(parent, row);
  auto* menu = frame->AddComponent<MainMenuPanel>();
  const float gap = UiTheme::Current().spaceMedium;

  // The main actions down the left, clear of the car in the middle of the showroom.
  platform::GameObject* column = UiFactory::CreateObject(*frame, "Menu");
  // The height is for exactly five buttons of 88 and the four gaps between them; a gap of 16 would
  // give 504. Another item needs both factors raised.
  RectOf(*column).Place({0.0f, 0.0f}, {380.0f, 5 * 88.0f + 4 * gap}, {48.0f, 48.0f}, {0.0f, 0.0f});
  UiFactory::AddColumn(*column, gap);
  const auto item = [&](const char* name, std::string_view key, std::string_view icon) {
    Button* button =
        CreateSceneButton(*column, name, {.labelKey = key, .icon = icon, .style = ButtonStyle::Secondary});
    // The width repeats the column's 380, so change the two together.
    RectOf(button->gameObject()).sizeDelta = {380.0f, 88.0f};
    return button;
  };
  menu->settingGameButton = item("settingGameButton", "Settings_Text", "Settings");
  menu->rateUsButton = item("rateUsButton", "RateUs_Text", "Rate");
  menu->ourGamesButton = item("ourGamesButton", "MoreGames_Text", "OurGames");
  menu->shareLinkGameButton = item("shareLinkGameButton", "Share_Text", "ShareLink");
  menu->shareScreenShotButton = item("shareScreenShotButton", "Screenshot_Text", "Screenshot");

  // The maker's pages: three round icons in the lower left corner.
  platform::GameObject* social = UiFactory::CreateObject(*frame, "Social");
  // Wide enough for three 96-unit cells in one row with two gaps. A fourth button would need a
  // wider rectangle to stay on that row.
  RectOf(*social).Place({0.0f, 1.0f}, {3 * 96.0f + 2 * gap, 96.0f}, {48.0f, -48.0f}, {0.0f, 1.0f});
  auto* socialRow = social->AddComponent<GridLayoutGroup>();
  socialRow->cellSize = {96.0f, 96.0f};
  socialRow->cellSpacing = {gap, gap};
  const auto round = [&](const char* name, std::string_view icon) {
    Button* button = CreateSceneButton(*social, name, {.icon = icon, .style = ButtonStyle::Secondary});
    // These buttons have no label, so the icon is moved to the middle. The inner variable hides
    // the sprite name of the same name, which is no longer needed here.
    if (platform::Transform* icon = button->transform().Find("Icon"))
      RectOf(icon->gameObject()).Place({0.5f, 0.5f}, {56.0f, 56.0f});
    // Half of the 96-unit cell, which turns the square button into a circle. It has to follow any
    // change of cell size.
    button->gameObject().GetComponent<Image>()->cornerRadius = 48.0f;
    return button;
  };
  menu->facebookButton = round("facebookButton", "Social");
  menu->youTubeButton = round("youTubeButton", "Video");
  menu->inestegramButton = round("inestegramButton", "Photo");

  // Play, large, in the lower right corner.
  Button* play = CreateSceneButton(*frame, "startGameButton", {.labelKey = "Play_Text", .icon = "Play"});
  RectOf(play->gameObject()).Place({1.0f, 1.0f}, {420.0f, 128.0f}, {-48.0f, -48.0f}, {1.0f, 1.0f});
  if (auto* caption = play->gameObject().GetComponentInChildren<Text>(true))
    caption->fontSize = UiTheme::Current().fontTitle;
  menu->startGameButton = play;
  // BuildBareFrame leaves each frame inactive, so without this call the scene would start with no
  // menu.
  frame->SetActive(true);  // the home main panel shows from the start
  return frame;
}

// The three buttons go into the panel component, but only free play gets a click handler here.
platform::GameObject* BuildSelectTypePlayPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  auto* panel = frame->AddComponent<SelectTypePlayPanel>();
  platform::GameObject& cards = CardGrid(*frame, {320.0f, 280.0f}, 3, 3);
  panel->FreePlayButtonButton = Card(cards, "FreePlayButtonButton", "FreePlay_Text", "Play");
  panel->ChalengeButton = Card(cards, "ChalengeButton", "Challenge_Text", "Water");
  panel->OnlineButton = Card(cards, "OnlineButton", "Online_Text", "ChatSend");
  // As the scene sets it up: free play goes on to the choice of map.
  panel->FreePlayButtonButton->onClick.Add(*panel, [] {
    // Both objects are looked up at click time, so the handler captures nothing and picks up the
    // panels registered by then. If either is missing, the click does nothing.
    UiHomeSceneController* stack = UiHomeSceneController::Instance();
    UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
    if (stack && panels)
      stack->OpenClosePanel(panels->SelectFreeMapPanel.Get(), panels->SelectTypePlayPanel.Get());
  });
  return frame;
}

platform::GameObject* BuildSelectFreeMapPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  platform::GameObject& cards = CardGrid(*frame, {400.0f, 250.0f}, 4, 2);
  // Each name serves three times: as the card's object name, as the key of its map picture and as
  // the scene to open. A further map also needs the count passed to CardGrid raised from 4.
  for (const char* scene : {"FullMap", "Level1", "Level2", "Level3"}) {
    Button* card = CreateSceneButton(cards, scene, {.style = ButtonStyle::Secondary});
    Image* picture = UiFactory::CreateObject(card->gameObject(), "Map")->AddComponent<Image>();
    picture->sprite = MapSprite(scene);
    picture->raycastTarget = false;
    picture->cornerRadius = UiTheme::Current().radiusControl;
    // An inset of 8 on each side leaves the button visible as a border: a 400 by 250 card shows a
    // 384 by 234 picture.
    RectOf(picture->gameObject()).Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    card->gameObject().AddComponent<OpenScene>()->SceneName = scene;
  }
  return frame;
}

platform::GameObject* BuildConnectingPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  // The title object carries the key as its name, which is how it is found again. It moves from
  // the top to the middle, as it is this panel's whole content.
  if (platform::Transform* title = frame->transform().Find(row.titleKey))
    RectOf(title->gameObject()).Place({0.5f, 0.5f}, {1000.0f, 120.0f});
  return frame;
}

// The settings panel's home variant: its own title, left through the frame's BackButton.
platform::GameObject* BuildHomeSettingPanel(platform::GameObject& parent, const HomePanelRow& row) {
  // This row's title key is empty in the table, so the frame adds no title that would double the
  // settings panel's own.
  platform::GameObject* frame = BuildBareFrame(parent, row);
  BuildSettingPanel(*frame, SettingPanelKind::Home);
  AddBackButton(*frame);
  return frame;
}

}  // namespace

platform::GameObject* BuildBareFrame(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = UiFactory::CreateObject(parent, std::string(row.frame));
  RectTransform& rect = RectOf(*frame);
  rect.Stretch();
  rect.useSafeArea = true;
  frame->AddComponent<PanelTransition>();
  // The main panel is left out so that the showroom and the car stay undimmed behind the menu. The
  // backdrop is created before title and content, making it the frame's first child.
  if (row.frame != "MainHomeScenePanel") {
    // A dim over the showroom keeps the panel's texts readable against a bright sky.
    Image* dim = UiFactory::CreateObject(*frame, "Backdrop")->AddComponent<Image>();
    RectOf(dim->gameObject()).Stretch();
    dim->color = {0.02f, 0.04f, 0.07f, 0.55f};
  }
  if (!row.titleKey.empty()) {
    Text* title = Label(*frame, row.titleKey, UiTheme::Current().fontTitle, TextAnchor::MiddleCenter);
    RectOf(title->gameObject()).Place({0.5f, 0.0f}, {1000.0f, 96.0f}, {0.0f, 48.0f}, {0.5f, 0.0f});
  }
  // Hidden before the caller adds its content, so builders fill an inactive frame. One that must
  // show at once has to activate it itself.
  frame->SetActive(false);
  return frame;
}

// The BackButton component does the leaving, so no click handler is attached here. The returned
// object lets a caller adjust it.
platform::GameObject* AddBackButton(platform::GameObject& frame) {
  Button* back = CreateSceneButton(
      frame, "BackButton", {.labelKey = "Back_Text", .icon = "Back", .style = ButtonStyle::Secondary});
  RectOf(back->gameObject()).Place({0.0f, 0.0f}, {260.0f, 88.0f}, {48.0f, 48.0f}, {0.0f, 0.0f});
  back->gameObject().AddComponent<BackButton>();
  return &back->gameObject();
}

platform::GameObject* BuildPanelFrame(platform::GameObject& parent, const HomePanelRow& row) {
  // Shares the builder signature, so a table row can name it directly, as PreviewCarPanel and
  // MainOnlinePanel do, or a richer builder can call it first.
  platform::GameObject* frame = BuildBareFrame(parent, row);
  AddBackButton(*frame);
  return frame;
}

const std::array<HomePanelRow, 24>& HomePanelTable() {
  // Built once, on the first call. The order matters: GaragePanel comes before the frames it
  // holds, and CustomizePanel before its pages. Keep the array size equal to the number of rows,
  // since a missing row would leave an entry with a null builder. The three level rows share one
  // builder, which receives the row and with it the frame's name.
  static const std::array<HomePanelRow, 24> table{{
      {"MainHomeScenePanel", "", BuildMainHomeScenePanel},
      {"SettingPanel", "", BuildHomeSettingPanel},
      {"ScreenShotPanel", "Screenshot_Text", BuildScreenShotPanel},
      {"RateUsPanel", "RateUs_Text", BuildRateUsPanel},
      {"PreviewCarPanel", "Garage_Text", BuildPanelFrame},
      {"SelectFreeMapPanel", "SelectMap_Text", BuildSelectFreeMapPanel},
      {"SelectMapChalangePanel", "SelectMap_Text", BuildSelectChalengeMapPanel},
      {"SelectTypePlayPanel", "SelectMode_Text", BuildSelectTypePlayPanel},
      {"SelectLevel1Progress", "Level_Text", BuildSelectLevelProgressPanel},
      {"SelectLevel2Progress", "Level_Text", BuildSelectLevelProgressPanel},
      {"SelectLevel3Progress", "Level_Text", BuildSelectLevelProgressPanel},
      {"UserAccountPanel", "Profile_Text", BuildUserAccountPanel},
      {"GaragePanel", "Garage_Text", BuildGarageFrame},
      {"MainGaragePanel", "Garage_Text", BuildMainGarageFrame},
      {"CustomizePanel", "Customize_Text", BuildCustomizeFrame},
      {"MainCustomizePanel", "Customize_Text", BuildMainCustomizeFrame},
      {"PaintPanel", "Paint_Text", BuildPaintFrame},
      {"WriteTextPanel", "CarText_Text", BuildWriteTextFrame},
      {"WheelsPanel", "Wheels_Text", BuildWheelsFrame},
      {"OnlinePanel", "Online_Text", BuildOnlinePanel},
      {"MainOnlinePanel", "Online_Text", BuildPanelFrame},
      {"CreateRoomPanel", "CreateRoom_Text", BuildCreateRoomPanel},
      {"JoinRoomPanel", "JoinRoom_Text", BuildJoinRoomPanel},
      {"ConnectingPanel", "Connecting_Text", BuildConnectingPanel},
  }};
  return table;
}

}  // namespace TeamplateGame
