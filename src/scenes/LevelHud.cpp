/*
 * Builds the level's interface as one canvas and hands back pointers to the parts the level has to
 * reach later. Each helper makes a panel, adds its controller component and fills that component's
 * fields with the widgets just created. BuildLevelHud fixes the order: the car panel comes before
 * the pause screen, whose settings callbacks need its component, and the clock before the start
 * overlay, which hides it. The car panel is switched on last, while the on-foot, result and pause
 * panels stay hidden.
 */
#include "scenes/LevelHud.h"

#include <string>

#include "foundation/MainScreenPanel.h"
#include "foundation/PausePanel.h"
#include "foundation/SettingPanel.h"
#include "foundation/StartPanel.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "gameplay/controls/CarControlsPanel.h"
#include "gameplay/controls/CharacterControlsPanel.h"
#include "gameplay/controls/DisplayCarDashBorad.h"
#include "gameplay/levels/CompleteLevelPanel.h"
#include "gameplay/levels/PreviewTimeLevel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "platform/vehiclecontrols/VehicleJoystick.h"
#include "platform/vehiclecontrols/VehiclePressable.h"
#include "platform/vehiclecontrols/VehicleSteeringWheel.h"
#include "scenes/SceneButton.h"
#include "scenes/SceneSprites.h"
#include "scenes/SettingPanelBuilder.h"

namespace TeamplateGame {

using namespace platform::ui;
using platform::GameObject;

namespace {

// Placed as the player reads the screen: anchor (0, 0) bottom left, offsets right and up.
void Place(GameObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  // RectTransform counts y downwards from the top, so both anchor and offset are flipped here. The
  // gas pedal's anchor (1, 0) with offset (-120, 140) becomes anchor (1, 1) with offset (-120,
  // -140): 120 in from the right edge and 140 up from the bottom.
  object.GetComponent<RectTransform>()->Place({anchor.x, 1.0f - anchor.y}, size, {offset.x, -offset.y});
}

// A round icon that reports how far it is pressed (a pedal or a held button).
template <class T = platform::VehiclePressable>
T* Pad(GameObject& parent, const std::string& name, const char* icon, glm::vec2 anchor, glm::vec2 offset,
       float size = 150.0f) {
  Image* image = UiFactory::CreateObject(parent, name)->AddComponent<Image>();
  image->sprite = IconSprite(icon);
  image->preserveAspect = true;
  image->color = {1.0f, 1.0f, 1.0f, 0.85f};
  Place(image->gameObject(), anchor, {size, size}, offset);
  // The component shares the image's object, so the icon is itself the touch area; that is why
  // raycastTarget is not cleared here as it is on decorative images. T lets the wheel and joystick
  // reuse the same set-up.
  return image->gameObject().AddComponent<T>();
}

Button* IconButton(GameObject& parent, const std::string& name, const char* icon, glm::vec2 anchor,
                   glm::vec2 offset) {
  Button* button = CreateSceneButton(parent, name, {.icon = icon, .style = ButtonStyle::Secondary});
  Place(button->gameObject(), anchor, {96.0f, 96.0f}, offset);
  return button;
}

// A full-screen layer kept inside the safe area, so widgets anchored to its corners stay clear of
// notches and rounded edges.
GameObject* Panel(GameObject& canvas, const std::string& name) {
  GameObject* panel = UiFactory::CreateObject(canvas, name);
  panel->GetComponent<RectTransform>()->Stretch();
  panel->GetComponent<RectTransform>()->useSafeArea = true;
  return panel;
}

// Builds the widgets of every steering scheme at once and leaves the choice between them to
// CarControlsPanel. The panel is returned inactive, and the caller must activate it once the rest
// is wired.
GameObject* CarControls(GameObject& canvas, bool canUseNos) {
  GameObject* panel = Panel(canvas, "CarControlPanel");
  panel->SetActive(false);  // enabled once its widgets are named, so it shows the right scheme
  auto* controls = panel->AddComponent<CarControlsPanel>();
  controls->canUseNos = canUseNos;
  controls->leftButton = Pad(*panel, "Left", "Left", {0.0f, 0.0f}, {120.0f, 120.0f});
  controls->rightButton = Pad(*panel, "Right", "Right", {0.0f, 0.0f}, {300.0f, 120.0f});
  // Wheel and joystick share the corner with the two arrows, being alternatives to them: their x
  // of 210 is midway between Left at 120 and Right at 300.
  auto* wheel = Pad<platform::VehicleSteeringWheel>(*panel, "SteeringWheel", "SteeringWheel", {0.0f, 0.0f},
                                                    {210.0f, 190.0f}, 300.0f);
  controls->steeringWheel = wheel;
  auto* stick = Pad<platform::VehicleJoystick>(*panel, "Joystick", "JoystickBase", {0.0f, 0.0f},
                                               {210.0f, 190.0f}, 260.0f);
  controls->joystick = stick;
  controls->gasButton = Pad(*panel, "Gas", "Gas", {1.0f, 0.0f}, {-120.0f, 140.0f}, 170.0f);
  controls->brakeButton = Pad(*panel, "Brake", "Brake", {1.0f, 0.0f}, {-300.0f, 110.0f});
  controls->handbrakeButton = Pad(*panel, "Handbrake", "Handbrake", {1.0f, 0.0f}, {-460.0f, 100.0f}, 120.0f);
  controls->NOSButton = Pad(*panel, "NOS", "NOS", {1.0f, 0.0f}, {-150.0f, 330.0f}, 120.0f);
  controls->GearUP = IconButton(*panel, "GearUp", "GearUp", {1.0f, 0.5f}, {-80.0f, 60.0f});
  controls->GearDown = IconButton(*panel, "GearDown", "GearDown", {1.0f, 0.5f}, {-80.0f, -60.0f});
  controls->ResetButton = IconButton(*panel, "ResetButton", "Reset", {1.0f, 1.0f}, {-80.0f, -80.0f});
  controls->ExitButton = IconButton(*panel, "ExitButton", "GetOut", {1.0f, 1.0f}, {-200.0f, -80.0f});
  return panel;
}

// The panel is returned hidden and stays so here, since the level starts with the driving panel.
// Its stick has the same place and size as the driving joystick, so the thumb finds it in the same
// corner.
GameObject* CharacterControls(GameObject& canvas) {
  GameObject* panel = Panel(canvas, "CharacterControlPanel");
  panel->SetActive(false);
  auto* controls = panel->AddComponent<CharacterControlsPanel>();
  controls->Stick =
      Pad<platform::VehicleJoystick>(*panel, "Stick", "JoystickBase", {0.0f, 0.0f}, {210.0f, 190.0f}, 260.0f);
  controls->JumpButton = IconButton(*panel, "JumpButton", "Jump", {1.0f, 0.0f}, {-120.0f, 140.0f});
  controls->EnterCarButton = IconButton(*panel, "EnterCarButton", "EnterCar", {1.0f, 1.0f}, {-80.0f, -80.0f});
  return panel;
}

// The parent passed in is the car panel and not the canvas, so the dashboard appears and
// disappears with the driving controls.
void Dashboard(GameObject& canvas) {
  Image* back = UiFactory::CreatePanel(canvas, "DashBoard");
  Place(back->gameObject(), {0.0f, 1.0f}, {360.0f, 150.0f}, {220.0f, -110.0f});
  auto* dash = back->gameObject().AddComponent<DisplayCarDashBorad>();
  Text* speed = UiFactory::CreateText(back->gameObject(), "Speed", "0", 64.0f, TextAnchor::MiddleCenter);
  // Anchors here are fractions of the 360 by 150 back plate: (0.4, 0.6) puts the speed 144 from
  // its left edge and 90 above its bottom, leaving the strip below for the rpm bar.
  Place(speed->gameObject(), {0.4f, 0.6f}, {200.0f, 80.0f}, {0.0f, 0.0f});
  Text* gear = UiFactory::CreateText(back->gameObject(), "Gear", "1", 48.0f, TextAnchor::MiddleCenter);
  Place(gear->gameObject(), {0.85f, 0.6f}, {80.0f, 80.0f}, {0.0f, 0.0f});
  Slider* rpm = UiFactory::CreateSlider(back->gameObject(), "Rpm", 0.0f, 7200.0f, 0.0f);
  // The slider serves as a gauge, so dragging it is turned off. Its range of 0 to 7200 is fixed
  // here and does not follow the car.
  rpm->Interactable(false);
  Place(rpm->gameObject(), {0.5f, 0.2f}, {320.0f, 24.0f}, {0.0f, 0.0f});
  dash->SpeeCarText = speed;
  dash->GearText = gear;
  dash->RpmSlider = rpm;
}

GameObject* Timer(GameObject& canvas) {
  Text* text = UiFactory::CreateText(canvas, "PreviewTimeLevel", "", 56.0f, TextAnchor::MiddleCenter);
  // Below the banner's strip at the top centre.
  Place(text->gameObject(), {0.5f, 1.0f}, {300.0f, 90.0f}, {0.0f, -190.0f});
  // The clock component sits on the text's own object, so hiding the returned object hides the
  // text and stops the component's updates together.
  auto* timer = text->gameObject().AddComponent<PreviewTimeLevel>();
  timer->TimeText = text;
  return &text->gameObject();
}

// The controller goes on the outer root, which stays active, and just the inner panel is hidden at
// the end. Hiding the root instead would put the controller to sleep along with its panel.
void ResultPanel(GameObject& canvas) {
  GameObject* root = UiFactory::CreateObject(canvas, "CompleteLevelPanel");
  root->GetComponent<RectTransform>()->Stretch();
  Image* panel = UiFactory::CreatePanel(*root, "Panel");
  Place(panel->gameObject(), {0.5f, 0.5f}, {900.0f, 420.0f}, {0.0f, 0.0f});
  Text* title = UiFactory::CreateText(panel->gameObject(), "TopText", "", 60.0f, TextAnchor::MiddleCenter);
  Place(title->gameObject(), {0.5f, 1.0f}, {700.0f, 120.0f}, {0.0f, -100.0f});
  GameObject& row = panel->gameObject();
  auto button = [&row](const char* name, const char* key, const char* icon, float x) {
    Button* b = CreateSceneButton(row, name, {.labelKey = key, .icon = icon});
    // Buttons 270 wide with centres 290 apart leave gaps of 20. The row reaches 290 + 135 = 425
    // from the middle, inside the panel's half width of 450.
    Place(b->gameObject(), {0.5f, 0.0f}, {270.0f, 96.0f}, {x, 110.0f});
    return b;
  };
  auto* complete = root->AddComponent<CompleteLevelPanel>();
  complete->Panel = &panel->gameObject();
  complete->TopText = title;
  complete->BackToHomeScenePanel = button("BackToHomeButton", "Home_Text", "Back", -290.0f);
  complete->ReplayButton = button("ReplayButton", "Replay_Text", "Reset", 0.0f);
  complete->NextLevelButton = button("NextLevelButton", "NextLevel_Text", "Play", 290.0f);
  // Called after the title and buttons are assigned, so that the fields it may use are already
  // filled.
  complete->SetFont();
  panel->gameObject().SetActive(false);
}

// The pause and next-music corner buttons.
void CornerButtons(GameObject& canvas) {
  GameObject* corner = Panel(canvas, "MainScreenPanel");
  auto* buttons = corner->AddComponent<MainScreenPanel>();
  buttons->PauseButton = IconButton(*corner, "PauseButton", "Pause", {1.0f, 1.0f}, {-80.0f, -200.0f});
  buttons->NextMusicButton =
      IconButton(*corner, "NextMusicButton", "NextMusic", {1.0f, 1.0f}, {-200.0f, -200.0f});
}

// The level's settings panel, which is also its pause screen.
GameObject* PauseScreen(GameObject& canvas, CarControlsPanel& controls) {
  GameObject* frame = UiFactory::CreateObject(canvas, "SettingPanel");
  frame->GetComponent<RectTransform>()->Stretch();
  SettingPanel* settings = BuildSettingPanel(*frame, SettingPanelKind::Level);
  frame->AddComponent<PausePanel>();
  // The callbacks outlive this function, so they capture Ref handles, ask them again at each call
  // and do nothing when the answer is null. The manager is likewise looked up at the moment of
  // leaving, because BuildLevelScene creates it after the interface.
  platform::Ref<CarControlsPanel> car = &controls;
  platform::Ref<GameObject> self = frame;
  settings->leaveLevel = [] {
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->ExitFromGamePlay();
  };
  settings->hideLevelSettings = [self] {
    if (GameObject* panel = self.Get()) panel->SetActive(false);
  };
  // Runs the panel's own scheme selection again, so a control type changed in the settings takes
  // effect during the level.
  settings->applyCarControls = [car] {
    if (CarControlsPanel* panel = car.Get()) panel->SetControl();
  };
  frame->SetActive(false);
  return frame;
}

// The challenge start overlay: the game waits for its play button, then the clock shows.
GameObject* StartOverlay(GameObject& canvas, GameObject* timer) {
  GameObject* overlay = Panel(canvas, "StartPanel");
  Image* shade = overlay->AddComponent<Image>();
  shade->color = {0.0f, 0.0f, 0.0f, 0.35f};
  auto* start = overlay->AddComponent<StartPanel>();
  Button* play = CreateSceneButton(*overlay, "PlayButton", {.labelKey = "Play_Text", .icon = "Play"});
  Place(play->gameObject(), {0.5f, 0.5f}, {420.0f, 128.0f}, {0.0f, 0.0f});
  start->PlayButton = play;
  start->TimeText = timer;
  // A null timer is allowed: the overlay then still has its play button but is told to run no
  // clock.
  start->timeShouldWork = timer != nullptr;
  if (timer) timer->SetActive(false);  // shown once the player starts
  return overlay;
}

}  // namespace

LevelHud BuildLevelHud(bool canUseNos, bool timer) {
  LevelHud hud;
  Canvas* canvas = UiFactory::CreateCanvas("GamePlayCanvas");
  hud.canvas = &canvas->gameObject();
  hud.carControls = CarControls(*hud.canvas, canUseNos);
  Dashboard(*hud.carControls);  // shown while driving
  hud.characterControls = CharacterControls(*hud.canvas);
  if (timer) hud.timer = Timer(*hud.canvas);
  CornerButtons(*hud.canvas);
  ResultPanel(*hud.canvas);
  if (timer) hud.startPanel = StartOverlay(*hud.canvas, hud.timer);
  GameObject* pause = PauseScreen(*hud.canvas, *hud.carControls->GetComponent<CarControlsPanel>());
  // Registers the panels by pointer on the canvas object, so gameplay code can switch between
  // driving, walking and pause without searching by name.
  auto* references = hud.canvas->AddComponent<UIGamePlayReferenes>();
  references->CarControlPanel = hud.carControls;
  references->CharacterControlPanel = hud.characterControls;
  references->SettingPanel = pause;
  // Waits until the fields, the dashboard and the references are set, because activation is what
  // wakes the panel's components.
  hud.carControls->SetActive(true);
  return hud;
}

}  // namespace TeamplateGame
