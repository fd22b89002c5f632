/*
 * Builds the garage's screens as nested frames and stores each control in the panel component that
 * works with it. A frame builder makes the frame, moves it into its holder, and has the matching
 * panel builder fill it from shared helpers for cards, rows, grids and sliders. Holders are found
 * by name, so order matters: the garage frame comes before the main garage and customize frames,
 * and the customize frame before the main customize, paint, text and wheels frames. The code here
 * lays out and connects; what a control does is left to its panel.
 */
#include "scenes/GaragePanelsBuilder.h"

#include <string>
#include <vector>

#include "cars/CarValueLimits.h"
#include "cars/Switcher.h"
#include "cars/panels/ButtonColor.h"
#include "cars/panels/CarButtonPanel.h"
#include "cars/panels/ColorsPanel.h"
#include "cars/panels/CustomizePanel.h"
#include "cars/panels/DriftModePanel.h"
#include "cars/panels/GaragePanel.h"
#include "cars/panels/GearPanel.h"
#include "cars/panels/PaintPanel.h"
#include "cars/panels/ShareBuildPanel.h"
#include "cars/panels/StearingAsistancePanel.h"
#include "cars/panels/TuningPanel.h"
#include "cars/panels/UpgreadCarPanel.h"
#include "cars/panels/WheelFinishPanel.h"
#include "cars/panels/WheelsPanel.h"
#include "cars/panels/WriteTexPanel.h"
#include "foundation/HomeSceneManager.h"
#include "localization/TextTranslator.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScreenShapeSwitch.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "platform/vehicle/VehicleSettings.h"
#include "scenes/SceneButton.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;
using platform::GameObject;

constexpr float kCardWidth = 640.0f;
constexpr float kMargin = 24.0f;
constexpr float kControlWidth = 300.0f;
constexpr float kCardTop = 160.0f;                  // below the frame's title
constexpr float kPortraitCardTop = 0.45f;           // of the screen's height
constexpr float kBottomRow = 40.0f;                 // kept free at the bottom in portrait
// 640 - 72 = 568, taken from the landscape card. Grids divide this fixed width, so their cells do
// not grow when the portrait card is wider. Change the insets in Card and this number has to
// follow.
constexpr float kColumnWidth = kCardWidth - 72.0f;  // inside the card's and the scroll view's insets

const UiTheme& Theme() { return UiTheme::Current(); }
// The result is dereferenced unchecked, so the object must already carry a RectTransform.
RectTransform& RectOf(GameObject& object) { return *object.GetComponent<RectTransform>(); }

// A label that shows, and follows, the meaning of its object's name.
Text* Label(GameObject& parent, const char* key, float size, TextAnchor anchor = TextAnchor::MiddleLeft) {
  // The key is passed twice: as the object's name, which the translator looks up, and as the first
  // text. Renaming the object later would break its translation.
  Text* text = UiFactory::CreateText(parent, key, key, size, anchor);
  text->gameObject().AddComponent<TextTranslator>();
  return text;
}

// Sets the size a layout group reads, reusing a LayoutElement that is already there so that an
// object never gets a second one from here. With the default width of -1 it asks for no width of
// its own. The element is returned so that Fixed can go on to set the flexible width.
LayoutElement& Sized(GameObject& object, float height, float width = -1.0f) {
  auto* element = object.GetComponent<LayoutElement>();
  if (element == nullptr) element = object.AddComponent<LayoutElement>();
  element->preferredHeight = height;
  element->preferredWidth = width;
  return *element;
}

// The page's card along the frame's right edge, below the frame's title: a scrolling column of
// rows, clear of the car in the middle of the showroom.
GameObject& Card(GameObject& frame) {
  Image* card = UiFactory::CreatePanel(frame, "Card");
  RectTransform* rect = &RectOf(card->gameObject());
  // Landscape: a column along the right edge. Portrait: the lower part of the screen, above the
  // light buttons, with the car in view above it.
  auto* shape = card->gameObject().AddComponent<ScreenShapeSwitch>();
  // Anchors count from the top, so y = 1 is the bottom edge, and sizeDelta is added to the span
  // between the anchors. On a screen 2000 high, portrait gives 0.55 * 2000 - 64 = 1036, running
  // from 924 to 1960. On one 1080 high, landscape gives 1080 - 184 = 896, running from 160 to
  // 1056. The pivot sits on the edge the offset is measured from.
  const auto place = [rect](bool portrait) {
    if (portrait) {
      rect->anchorMin = {0.0f, kPortraitCardTop};
      rect->anchorMax = {1.0f, 1.0f};
      rect->pivot = {0.5f, 1.0f};
      rect->sizeDelta = {-2.0f * kMargin, -(kBottomRow + kMargin)};
      rect->anchoredPosition = {0.0f, -kBottomRow};
    } else {
      rect->anchorMin = {1.0f, 0.0f};
      rect->anchorMax = {1.0f, 1.0f};
      rect->pivot = {1.0f, 0.0f};
      rect->sizeDelta = {kCardWidth, -(kCardTop + kMargin)};
      rect->anchoredPosition = {-kMargin, kCardTop};
    }
  };
  // Landscape is the starting place; the callback below moves the card when the switch reports a
  // shape. It captures a pointer to the rect, which is on the same object as the switch that owns
  // the callback, so the two go together.
  place(false);
  shape->onAspectChanged.Add(*shape, place);
  ScrollRect* scroll = UiFactory::CreateScrollView(card->gameObject(), "Scroll");
  RectOf(scroll->gameObject()).Stretch(kMargin * 0.5f, kMargin * 0.5f, kMargin * 0.5f, kMargin * 0.5f);
  // Callers add their controls to the scroll view's content and not to the card, so whatever is
  // too tall for the card can be scrolled to.
  GameObject& column = scroll->content.Get()->gameObject();
  if (auto* layout = column.GetComponent<VerticalLayoutGroup>()) layout->spacing = Theme().spaceMedium;
  return column;
}

// A row: a localized name on the left, the control (added by the caller) on the right.
GameObject& Row(GameObject& column, const std::string& name, const char* labelKey) {
  GameObject* row = UiFactory::CreateObject(column, name);
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = Theme().spaceMedium;
  layout->childAlignment = TextAnchor::MiddleLeft;
  Sized(*row, Theme().controlHeight);
  Text* label = Label(*row, labelKey, Theme().fontCaption);
  // The label takes all the width left over, which pushes the control to the right edge. In a 568
  // wide row with a 300 wide control, the label gets 268 less the spacing.
  label->gameObject().AddComponent<LayoutElement>()->flexibleWidth = 1.0f;
  return *row;
}

// Gives a control a set width inside a row. The flexible width of 0 keeps it from sharing the
// spare space with the label, so controls line up from row to row. The control is returned with
// its own type, so the call can wrap a factory call in an assignment.
template <class T>
T* Fixed(T* control, float width = kControlWidth) {
  Sized(control->gameObject(), Theme().controlHeight, width).flexibleWidth = 0.0f;
  return control;
}

// A grid of equal buttons, `columns` to a row.
GameObject& ButtonGrid(GameObject& column, const std::string& name, int columns, float cellHeight) {
  GameObject* grid = UiFactory::CreateObject(column, name);
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->fixedColumns = columns;
  layout->cellSpacing = {Theme().spaceSmall, Theme().spaceSmall};
  // The gaps are taken off before dividing: n columns have n - 1 gaps. Were spaceSmall 8, eight
  // columns would be (568 - 56) / 8 = 64 wide and two columns (568 - 8) / 2 = 280. The column
  // count must be at least 1.
  const float width = (kColumnWidth - (columns - 1) * Theme().spaceSmall) / columns;
  layout->cellSize = {width, cellHeight};
  return *grid;
}

// A secondary-style button with a caption and no icon. It serves for real tabs and also for plain
// choices such as the light buttons, the text places and Paste.
Button* Tab(GameObject& parent, const std::string& name, const char* key) {
  return CreateSceneButton(parent, name, {key, {}, ButtonStyle::Secondary});
}

Slider* SliderRow(GameObject& column, const std::string& name, const char* key, float min, float max,
                  bool whole = false) {
  // The row is called name + "Row" and the slider itself name, so the two can be told apart in a
  // search. min is passed twice: as the lower bound and as the starting value, which stands until
  // the panel sets another.
  return Fixed(UiFactory::CreateSlider(Row(column, name + "Row", key), name, min, max, min, whole));
}

// The 24 paint swatches: six hues in three shades, then six neutrals.
std::vector<glm::vec4> SwatchColors() {
  std::vector<glm::vec4> colors;
  const float hues[] = {0.0f, 0.08f, 0.15f, 0.33f, 0.58f, 0.78f};
  const glm::vec2 shades[] = {{0.85f, 0.95f}, {0.9f, 0.6f}, {0.45f, 1.0f}};
  // The shade is the outer loop, so the colours come in runs of six hues: 0 to 5 bright, 6 to 11
  // dark, 12 to 17 pale, then the greys at 18 to 23. Index 7, for example, is hue 0.08 with
  // saturation 0.9 and value 0.6. The grid shows eight to a row, so a run continues on the next
  // line.
  for (glm::vec2 shade : shades)
    for (float hue : hues) colors.push_back(glm::vec4(ColorPicker::HsvToRgb({hue, shade.x, shade.y}), 1.0f));
  for (float grey : {1.0f, 0.78f, 0.55f, 0.33f, 0.15f, 0.03f}) colors.push_back({grey, grey, grey, 1.0f});
  return colors;
}

}  // namespace

// The row and the arrows are placed in the frame, but the two main buttons are stored in the
// GaragePanel passed in, which sits on the holder of that frame.
void BuildGarageButtons(GameObject& frame, GaragePanel& panel) {
  GameObject* row = UiFactory::CreateObject(frame, "Actions");
  RectOf(*row).Place({1.0f, 1.0f}, {kCardWidth, Theme().controlHeight * 1.5f}, {-kMargin, -kMargin},
                     {1.0f, 1.0f});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = Theme().spaceMedium;
  panel.CustomizeButton =
      CreateSceneButton(*row, "CustomizeButton", {"Customize_Text", {}, ButtonStyle::Secondary});
  panel.StartGameButton = CreateSceneButton(*row, "startButton", {"Play_Text", "Play"});

  // The arrows either side of the car.
  auto* switcher = frame.AddComponent<Switcher>();
  // side is both the anchor and the pivot, 0 for the left edge and 1 for the right. It also picks
  // the sign of the offset, so that each arrow lies 48 inside its own edge: +48 at 0, -48 at 1.
  const auto arrow = [&](const char* name, const char* icon, float side) {
    Button* button = CreateSceneButton(frame, name, {{}, icon, ButtonStyle::Secondary});
    RectOf(button->gameObject())
        .Place({side, 0.5f}, {112.0f, 112.0f}, {side < 0.5f ? 48.0f : -48.0f, 0.0f}, {side, 0.5f});
    return button;
  };
  switcher->PreviousButton = arrow("PreviousButton", "Back", 0.0f);
  switcher->NextButton = arrow("NextButton", "Play", 1.0f);  // its spawn point comes when the garage opens
}

// The row is 4 * 200 = 800 wide, for four buttons, and starts 160 - 24 = 136 below the top. A
// fifth button would need a wider row.
CarButtonPanel* BuildCarButtons(GameObject& frame) {
  GameObject* row = UiFactory::CreateObject(frame, "CarButtons");
  // Under the back button, clear of the car, the page cards and the garage's own buttons in
  // either shape of the screen.
  RectOf(*row).Place({0.0f, 0.0f}, {4 * 200.0f, Theme().controlHeight}, {kMargin * 2.0f, kCardTop - 24.0f},
                     {0.0f, 0.0f});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = Theme().spaceSmall;
  auto* panel = row->AddComponent<CarButtonPanel>();
  panel->headLightsButton = Tab(*row, "HeadLightsButton", "Lights_Text");
  panel->flisherButton = Tab(*row, "HazardButton", "Hazard_Text");
  panel->smokeButton = Tab(*row, "SmokeButton", "Smoke_Text");
  panel->flameButton = Tab(*row, "FlameButton", "Flame_Text");
  return panel;
}

CustomizePanel* BuildCustomizePanel(GameObject& frame) {
  GameObject& column = Card(frame);
  auto* panel = frame.AddComponent<CustomizePanel>();
  // Makes one menu entry in the scrolling column. Entries appear in the order they are created, so
  // the order of the calls below is the order on screen.
  const auto page = [&](const char* name, const char* key) {
    Button* button = CreateSceneButton(column, name, {key});
    Sized(button->gameObject(), Theme().controlHeight * 1.2f);
    return button;
  };
  panel->PaintButton = page("PaintButton", "Paint_Text");
  panel->WriteTextButton = page("WriteTextButton", "CarText_Text");
  panel->WheelsButton = page("WheelsButton", "Wheels_Text");
  panel->TuningButton = page("TuningButton", "Tuning_Text");
  panel->ShareButton = page("ShareButton", "ShareBuild_Text");
  panel->mainCustomizePanel = &frame;
  return panel;
}

PaintPanel* BuildPaintPanel(GameObject& frame) {
  GameObject& column = Card(frame);
  auto* panel = frame.AddComponent<PaintPanel>();
  GameObject& parts = ButtonGrid(column, "Parts", 2, Theme().controlHeight);
  const char* partKeys[] = {"Body_Text", "Glass_Text", "Headlights_Text", "SmokeColor_Text"};
  const char* partNames[] = {"FullBodyButton", "GlassButton", "HeadLightButton", "SmokeColorButton"};
  // The names and keys are parallel arrays, and their order fixes the index of each part in
  // partButtons. Reordering one array alone would put a caption on the wrong part.
  for (int i = 0; i < 4; ++i) panel->partButtons[i] = Tab(parts, partNames[i], partKeys[i]);

  GameObject& swatches = ButtonGrid(column, "Swatches", 8, 56.0f);
  // ColorsPanel sits on the grid itself, with the swatches as its children, each carrying a
  // ButtonColor.
  panel->colorsPanel = swatches.AddComponent<ColorsPanel>();
  int index = 0;
  for (const glm::vec4& color : SwatchColors()) {
    Button* swatch = CreateSceneButton(swatches, "Swatch" + std::to_string(index++));
    // The swatch's own image is tinted with the paint colour, so the button shows what it offers.
    // The buttons are named Swatch0 to Swatch23 in the order of SwatchColors.
    if (auto* image = swatch->gameObject().GetComponent<Image>()) image->color = color;
    swatch->gameObject().AddComponent<ButtonColor>();
  }
  ColorPicker* picker = UiFactory::CreateColorPicker(column, "ColorPicker");
  Sized(picker->gameObject(), 220.0f);
  panel->colorPicker = picker;
  panel->reflectionSlider = SliderRow(column, "ReflectionSlider", "Reflection_Text", 0.0f, 1.0f);

  Label(column, "Livery_Text", Theme().fontCaption);
  GameObject& liveries = ButtonGrid(column, "Liveries", 6, 88.0f);
  // Both ends are included, so there is one button for each allowed texture number. The button's
  // name holds the number itself, while its place in textureButtons is i - min; the two agree when
  // the range starts at 0.
  for (int i = CarValueLimits::kBodyTexture.min; i <= CarValueLimits::kBodyTexture.max; ++i) {
    // The picture is the live car's, set when the page is shown.
    Button* button =
        CreateSceneButton(liveries, "LiveryButton" + std::to_string(i), {{}, {}, ButtonStyle::Secondary});
    panel->textureButtons.emplace_back(button);
  }
  return panel;
}

WriteTexPanel* BuildWriteTextPanel(GameObject& frame) {
  GameObject& column = Card(frame);
  auto* panel = frame.AddComponent<WriteTexPanel>();
  Label(column, "EnterText_Message", Theme().fontCaption);
  // The length limit comes from CarValueLimits, so the field follows when that limit changes.
  InputField* field = UiFactory::CreateInputField(column, "TextInputField", "",
                                                  static_cast<int>(CarValueLimits::kMaxTextCodePoints));
  Sized(field->gameObject(), Theme().controlHeight);
  panel->TextInputField = field;
  GameObject& places = ButtonGrid(column, "Places", 2, Theme().controlHeight);
  panel->SelectFrontGlass = Tab(places, "FrontGlassButton", "FrontGlass_Text");
  panel->SelectBackGlass = Tab(places, "BackGlassButton", "BackGlass_Text");
  panel->SelectHoodGlass = Tab(places, "HoodButton", "Hood_Text");
  panel->SelectRoofGlass = Tab(places, "RoofButton", "Roof_Text");
  panel->SelectTrunkGlass = Tab(places, "TrunkButton", "Trunk_Text");
  panel->SelectRightDoorGlass = Tab(places, "RightDoorButton", "RightDoor_Text");
  panel->SelectLeftDoorGlass = Tab(places, "LeftDoorButton", "LeftDoor_Text");
  return panel;
}

WheelsPanel* BuildWheelsPanel(GameObject& frame) {
  GameObject& column = Card(frame);
  auto* panel = frame.AddComponent<WheelsPanel>();
  GameObject& tabs = ButtonGrid(column, "Tabs", 2, Theme().controlHeight);
  panel->geometryTabButton = Tab(tabs, "GeometryTab", "Geometry_Text");
  panel->finishTabButton = Tab(tabs, "FinishTab", "WheelFinish_Text");

  // Both tabs' contents live in the same scrolling column, one below the other, so just one of
  // them should be active at a time. Geometry starts active, and Finish is switched off at the end
  // of this function.
  GameObject* geometry = UiFactory::CreateObject(column, "Geometry");
  UiFactory::AddColumn(*geometry, Theme().spaceMedium);
  panel->geometryTab = geometry;
  GameObject& axles = ButtonGrid(*geometry, "Axles", 3, Theme().controlHeight);
  panel->forntWheelButton = Tab(axles, "FrontWheelsButton", "FrontWheels_Text");
  panel->backWheelButton = Tab(axles, "RearWheelsButton", "RearWheels_Text");
  panel->allWheelButton = Tab(axles, "AllWheelsButton", "AllWheels_Text");
  // The geometry sliders are built with the plain range 0 to 1, whereas the rim style and tire
  // profile sliders further down take whole-number ranges from CarValueLimits.
  panel->sizeWheel = SliderRow(*geometry, "SizeSlider", "WheelSize_Text", 0.0f, 1.0f);
  panel->WidthWheel = SliderRow(*geometry, "WidthSlider", "WheelWidth_Text", 0.0f, 1.0f);
  panel->trackWheel = SliderRow(*geometry, "TrackSlider", "TrackWidth_Text", 0.0f, 1.0f);
  panel->camperWheel = SliderRow(*geometry, "CamberSlider", "Camber_Text", 0.0f, 1.0f);
  panel->suspentionDistanceWheel = SliderRow(*geometry, "TravelSlider", "SuspensionTravel_Text", 0.0f, 1.0f);
  panel->suspentionSpringForceWheel = SliderRow(*geometry, "StiffnessSlider", "Stiffness_Text", 0.0f, 1.0f);
  panel->suspentionSpringDampWheel = SliderRow(*geometry, "DampingSlider", "Damping_Text", 0.0f, 1.0f);
  panel->ResetButton = CreateSceneButton(*geometry, "ResetButton", {"Reset_Text", {}, ButtonStyle::Danger});
  Sized(panel->ResetButton.Get()->gameObject(), Theme().controlHeight);

  GameObject* finish = UiFactory::CreateObject(column, "Finish");
  UiFactory::AddColumn(*finish, Theme().spaceMedium);
  panel->finishTab = finish;
  // The finish controls belong to a component of their own on the tab's object, not to the
  // WheelsPanel on the frame.
  auto* finishPanel = finish->AddComponent<WheelFinishPanel>();
  namespace L = CarValueLimits;
  finishPanel->rimStyleSlider = SliderRow(*finish, "RimStyleSlider", "RimStyle_Text", float(L::kRimType.min),
                                          float(L::kRimType.max), true);
  Label(*finish, "RimColor_Text", Theme().fontCaption);
  ColorPicker* rimColor = UiFactory::CreateColorPicker(*finish, "RimColorPicker");
  Sized(rimColor->gameObject(), 200.0f);
  finishPanel->rimColorPicker = rimColor;
  finishPanel->rimReflectionSlider = SliderRow(*finish, "RimShineSlider", "Reflection_Text", 0.0f, 1.0f);
  // Captions count from 1 while dropdown positions count from 0. With a highest texture number of
  // 3, the call passes 3 + 1 = 4 and gets "1" to "4", and choosing "1" is position 0. The count
  // max + 1 covers every number as long as the range starts at 0.
  const auto choices = [](int count) {
    std::vector<std::string> options;
    for (int i = 1; i <= count; ++i) options.push_back(std::to_string(i));
    return options;
  };
  finishPanel->tireDropdown = Fixed(UiFactory::CreateDropdown(
      Row(*finish, "TireRow", "TireStyle_Text"), "TireDropdown", choices(L::kTireTexture.max + 1)));
  finishPanel->brakeDropdown = Fixed(UiFactory::CreateDropdown(
      Row(*finish, "BrakeRow", "BrakeStyle_Text"), "BrakeDropdown", choices(L::kBrakeTexture.max + 1)));
  finishPanel->frontProfileSlider = SliderRow(*finish, "FrontProfileSlider", "FrontProfile_Text",
                                              float(L::kTireProfile.min), float(L::kTireProfile.max), true);
  finishPanel->rearProfileSlider = SliderRow(*finish, "RearProfileSlider", "RearProfile_Text",
                                             float(L::kTireProfile.min), float(L::kTireProfile.max), true);
  finish->SetActive(false);
  return panel;
}

TuningPanel* BuildTuningPanel(GameObject& frame) {
  GameObject& column = Card(frame);
  auto* panel = frame.AddComponent<TuningPanel>();
  GameObject& tabs = ButtonGrid(column, "Tabs", 2, Theme().controlHeight);
  // The order has to match TuningPanel's tab indices. The loop stores button and page under the
  // same i, and the code below fetches the pages by Upgrade, Gear, Assists and DriveStyle. A new
  // tab needs an entry in both arrays, as the loop runs to kTabs.
  const char* tabKeys[] = {"Upgrade_Text", "Gearbox_Text", "Assists_Text", "DriveStyle_Text"};
  const char* tabNames[] = {"UpgradeTab", "GearTab", "AssistsTab", "DriveStyleTab"};
  for (int i = 0; i < TuningPanel::kTabs; ++i) {
    panel->tabButtons[i] = Tab(tabs, tabNames[i], tabKeys[i]);
    GameObject* tab = UiFactory::CreateObject(column, std::string(tabNames[i]) + "Page");
    UiFactory::AddColumn(*tab, Theme().spaceMedium);
    // Pages are hidden before they are filled, so the panel components added to them below do not
    // wake until their page is shown, by which time their controls are set.
    tab->SetActive(false);
    panel->tabs[i] = tab;
  }

  GameObject& upgrade = *panel->tabs[TuningPanel::Upgrade].Get();
  auto* numbers = upgrade.AddComponent<UpgreadCarPanel>();
  // Makes a labelled number field in a row of the upgrade page. The last argument limits the entry
  // to six characters.
  const auto field = [&](const char* name, const char* key) {
    return Fixed(UiFactory::CreateInputField(Row(upgrade, std::string(name) + "Row", key), name, "", 6));
  };
  numbers->maxSpeed = field("MaxSpeedField", "MaxSpeed_Text");
  numbers->maxTorque = field("TorqueField", "Torque_Text");
  numbers->maxBreaK = field("BrakeField", "Brake_Text");
  numbers->mass = field("MassField", "Mass_Text");
  Dropdown* drive =
      Fixed(UiFactory::CreateDropdown(Row(upgrade, "DriveRow", "Drivetrain_Text"), "DrivetrainDropdown", {}));
  numbers->DrivetrainMode = drive;

  GameObject& gear = *panel->tabs[TuningPanel::Gear].Get();
  auto* gears = gear.AddComponent<GearPanel>();
  gears->autoGear = UiFactory::CreateToggle(gear, "AutoGearToggle", "AutoGear_Text", true);
  Sized(gears->autoGear.Get()->gameObject(), Theme().controlHeight);
  gears->gearShftTherlshod = SliderRow(gear, "ShiftPointSlider", "ShiftPoint_Text", 0.0f, 1.0f);
  gears->gearCluchTherlshold = SliderRow(gear, "ClutchSlider", "Clutch_Text", 0.0f, 1.0f);

  GameObject& assists = *panel->tabs[TuningPanel::Assists].Get();
  auto* aids = assists.AddComponent<StearingAsistancePanel>();
  const auto toggle = [&](const char* name, const char* key) {
    Toggle* t = UiFactory::CreateToggle(assists, name, key, true);
    Sized(t->gameObject(), Theme().controlHeight);
    return t;
  };
  aids->TCS = toggle("TractionToggle", "TractionControl_Text");
  aids->ABS = toggle("AntiLockToggle", "AntiLock_Text");
  aids->ESP = toggle("StabilityToggle", "Stability_Text");
  aids->SH = toggle("SteeringHelperToggle", "SteeringHelper_Text");
  aids->SterHelper = SliderRow(assists, "SteeringHelperSlider", "SteeringHelper_Text", 0.0f, 1.0f);

  GameObject& style = *panel->tabs[TuningPanel::DriveStyle].Get();
  auto* presets = style.AddComponent<DriftModePanel>();
  // One button for each driving behaviour in the vehicle settings, in the same order, so a
  // button's index in presetButtons is the index of its behaviour. The settings must be loaded
  // before this runs, since an empty list gives an empty page. A behaviour named "Drift" would get
  // the key "Drift_Text" and a button called "DriftButton", so a new behaviour also needs a text
  // under its key.
  for (const platform::VehicleBehavior& behavior :
       platform::Service<platform::VehicleSettings>().behaviorTypes) {
    const std::string key = behavior.behaviorName + "_Text";
    Button* button = CreateSceneButton(style, behavior.behaviorName + "Button", {key});
    Sized(button->gameObject(), Theme().controlHeight);
    presets->presetButtons.emplace_back(button);
  }
  return panel;
}

ShareBuildPanel* BuildShareBuildPanel(GameObject& frame) {
  GameObject& column = Card(frame);
  auto* panel = frame.AddComponent<ShareBuildPanel>();
  Label(column, "BuildCode_Message", Theme().fontCaption);
  Text* code =
      UiFactory::CreateText(column, "CodeText", "", Theme().fontCaption * 0.8f, TextAnchor::UpperLeft);
  // The text starts empty and changes later. A set height reserves its room, so the controls below
  // do not move when it is filled; the status text at the end is treated alike.
  Sized(code->gameObject(), 150.0f);
  panel->codeText = code;
  panel->copyButton = CreateSceneButton(column, "CopyButton", {"Copy_Text"});
  Sized(panel->copyButton.Get()->gameObject(), Theme().controlHeight);
  Label(column, "PasteBuild_Message", Theme().fontCaption);
  InputField* field = UiFactory::CreateInputField(column, "CodeField", "", 0);
  Sized(field->gameObject(), Theme().controlHeight);
  panel->codeField = field;
  GameObject& buttons = ButtonGrid(column, "PasteButtons", 2, Theme().controlHeight);
  panel->pasteButton = Tab(buttons, "PasteButton", "Paste_Text");
  panel->applyButton = CreateSceneButton(buttons, "ApplyButton", {"Apply_Text"});
  Text* status = UiFactory::CreateText(column, "StatusText", "", Theme().fontCaption, TextAnchor::UpperLeft);
  Sized(status->gameObject(), 120.0f);
  panel->statusText = status;
  return panel;
}

namespace {

// A frame of the table nested in the garage frame `holder` (found under parent): full-screen
// inside it, shown or hidden as the garage starts.
GameObject* Nested(GameObject& parent, const HomePanelRow& row, std::string_view holder, bool withBack,
                   bool shown) {
  // A frame with a back button is built from the whole row. A bare one gets the row's name alone,
  // so it has no title of its own.
  GameObject* frame =
      withBack ? BuildPanelFrame(parent, row) : BuildBareFrame(parent, {row.frame, "", nullptr});
  // If the holder is not found the frame stays directly under parent, which is what happens when
  // holders are built too late. Passing false keeps the frame's local placement, so it fits itself
  // to the holder instead of keeping its old position on screen.
  if (platform::Transform* into = parent.transform().FindDeep(holder))
    frame->transform().SetParent(into, false);
  RectOf(*frame).useSafeArea = false;  // the holder keeps clear of the notch already
  // Callers fill the frame after this, so a panel added to a hidden one wakes with its controls
  // already connected.
  frame->SetActive(shown);
  return frame;
}

}  // namespace

// Makes the holder that the main garage and customize frames move into. The car buttons are put on
// the holder itself, so switching between the frames inside does not hide them.
GameObject* BuildGarageFrame(GameObject& parent, const HomePanelRow& row) {
  GameObject* frame = BuildBareFrame(parent, {row.frame, "", nullptr});
  frame->AddComponent<GaragePanel>();
  BuildCarButtons(*frame);
  return frame;
}

GameObject* BuildMainGarageFrame(GameObject& parent, const HomePanelRow& row) {
  GameObject* frame = Nested(parent, row, "GaragePanel", true, true);
  // The GaragePanel is looked up on the holder. Without one, the frame is still returned, but with
  // neither action buttons nor arrows.
  if (auto* garage = frame->transform().Parent()->gameObject().GetComponent<GaragePanel>()) {
    BuildGarageButtons(*frame, *garage);
    garage->mainGaragePanel = frame;
  }
  return frame;
}

GameObject* BuildCustomizeFrame(GameObject& parent, const HomePanelRow& row) {
  GameObject* frame = Nested(parent, row, "GaragePanel", false, false);
  // These two pages are made here, from rows written in place. The holder named for them is the
  // customize frame that is also their parent, so they end up under it whether or not the search
  // finds it.
  for (const HomePanelRow& page : {HomePanelRow{"TuningPanel", "Tuning_Text", nullptr},
                                   HomePanelRow{"ShareBuildPanel", "ShareBuild_Text", nullptr}}) {
    GameObject* pageFrame = Nested(*frame, page, row.frame, true, false);
    if (page.frame == "TuningPanel")
      BuildTuningPanel(*pageFrame);
    else
      BuildShareBuildPanel(*pageFrame);
  }
  return frame;
}

// Must run after BuildCustomizeFrame, which makes both the holder and the two pages linked here.
GameObject* BuildMainCustomizeFrame(GameObject& parent, const HomePanelRow& row) {
  GameObject* frame = Nested(parent, row, "CustomizePanel", true, true);
  CustomizePanel* menu = BuildCustomizePanel(*frame);
  menu->mainCustomizePanel = frame;
  if (platform::Transform* holder = frame->transform().Parent()) {
    // The pages are siblings of this menu, so they are searched for in its holder. One that is not
    // found leaves its entry in pages untouched. Only Tuning and Share are linked here; the paint,
    // text and wheels frames have builders of their own.
    if (platform::Transform* tuning = holder->Find("TuningPanel"))
      menu->pages[CustomizePanel::Tuning] = &tuning->gameObject();
    if (platform::Transform* share = holder->Find("ShareBuildPanel"))
      menu->pages[CustomizePanel::Share] = &share->gameObject();
  }
  return frame;
}

// Like the text and wheels frames below, this one starts hidden, beside the main customize menu
// that starts shown in the same holder.
GameObject* BuildPaintFrame(GameObject& parent, const HomePanelRow& row) {
  GameObject* frame = Nested(parent, row, "CustomizePanel", true, false);
  BuildPaintPanel(*frame);
  return frame;
}

GameObject* BuildWriteTextFrame(GameObject& parent, const HomePanelRow& row) {
  GameObject* frame = Nested(parent, row, "CustomizePanel", true, false);
  BuildWriteTextPanel(*frame);
  return frame;
}

GameObject* BuildWheelsFrame(GameObject& parent, const HomePanelRow& row) {
  GameObject* frame = Nested(parent, row, "CustomizePanel", true, false);
  BuildWheelsPanel(*frame);
  return frame;
}

}  // namespace TeamplateGame
