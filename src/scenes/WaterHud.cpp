/*
 * Builds a level's water interface on a given canvas and sets the map's water to work.
 * BuildWaterHud creates the objects, adds the gameplay components and fills in their references;
 * the behaviour lives in those components. It hands back the water gauge, which DressLevelWater
 * takes for the rising water. The overlays react to the CheckEnterWater events, not to calls from
 * here. Panels that start hidden share one pattern: the component sits on an active root and only
 * a child panel is switched off.
 */
#include "scenes/WaterHud.h"

#include <algorithm>
#include <glm/common.hpp>
#include <limits>

#include "gameplay/GamePlayManager.h"
#include "gameplay/UIGamePlayReferenes.h"
#include "gameplay/achievements/AchievementBindings.h"
#include "gameplay/rope/RopeDressing.h"
#include "gameplay/rope/RopePanel.h"
#include "gameplay/tutorial/TutorialBindings.h"
#include "gameplay/tutorial/TutorialBox.h"
#include "gameplay/water/CheckEnterWater.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/SinkingCharacterPanel.h"
#include "gameplay/water/SinkingCharacterSlider.h"
#include "gameplay/water/SinkingPanel.h"
#include "gameplay/water/SinkingSlider.h"
#include "gameplay/water/WaterDressing.h"
#include "gameplay/water/WaterNames.h"
#include "gameplay/water/WaterPanel.h"
#include "gameplay/water/WaterScreen.h"
#include "gameplay/water/WaterToleranceMeter.h"
#include "platform/achievements/AchievementPopUp.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WaterVolume.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "scenes/SceneButton.h"
#include "scenes/SceneSprites.h"

namespace TeamplateGame {

using namespace platform::ui;
using platform::GameObject;

namespace {

// Placed as the player reads the screen: anchor (0, 0) bottom left, offsets right and up.
void Place(GameObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  // RectTransform counts y downwards from the top, so anchor and offset are both flipped. The
  // gauge block's anchor (0, 1) and offset (150, -300) become (0, 0) and (150, 300), which is 300
  // units below the top edge.
  object.GetComponent<RectTransform>()->Place({anchor.x, 1.0f - anchor.y}, size, {offset.x, -offset.y});
}

Image* Icon(GameObject& parent, const char* name, const char* icon, glm::vec2 anchor, glm::vec2 size,
            glm::vec2 offset) {
  Image* image = UiFactory::CreateObject(parent, name)->AddComponent<Image>();
  image->sprite = IconSprite(icon);
  image->preserveAspect = true;
  Place(image->gameObject(), anchor, size, offset);
  return image;
}

// A row of the gauge block: its icon and a read-only bar, `y` down from the block's top.
Slider* Gauge(GameObject& block, const char* name, const char* icon, float y) {
  // Icon and bar share `y`, and a lower row needs a more negative value, because Place takes
  // offsets upwards.
  Icon(block, (std::string(name) + "Icon").c_str(), icon, {0.0f, 1.0f}, {52.0f, 52.0f}, {40.0f, y});
  Slider* slider = UiFactory::CreateSlider(block, name, 0.0f, 1.0f, 0.0f);
  slider->Interactable(false);
  Place(slider->gameObject(), {0.0f, 1.0f}, {250.0f, 22.0f}, {205.0f, y});
  return slider;
}

// A car seen from the side, drawn in two boxes, with the water line rising over it.
void Meter(GameObject& block) {
  GameObject* root = UiFactory::CreateObject(block, "WaterMeter");
  Place(*root, {1.0f, 0.5f}, {150.0f, 100.0f}, {-90.0f, 10.0f});
  // These anchors go to the RectTransform without Place, so y grows downwards: the cabin at 0.05
  // to 0.5 sits above the body at 0.45 to 0.85. With sizeDelta zero the anchors alone set the box;
  // in the 150 by 100 root the cabin is 82.5 wide and 45 high.
  auto shape = [](GameObject& at, const char* name, glm::vec2 min, glm::vec2 max) {
    Image* image = UiFactory::CreateObject(at, name)->AddComponent<Image>();
    auto* rect = image->gameObject().GetComponent<RectTransform>();
    rect->anchorMin = min;
    rect->anchorMax = max;
    rect->sizeDelta = glm::vec2(0.0f);
    image->color = {1.0f, 1.0f, 1.0f, 0.45f};
    image->cornerRadius = 10.0f;
    return image;
  };
  shape(*root, "Body", {0.0f, 0.45f}, {1.0f, 0.85f});
  shape(*root, "Cabin", {0.2f, 0.05f}, {0.75f, 0.5f});
  // Both anchors lie on the bottom edge, y = 1, so the water starts with no height.
  Image* water = shape(*root, "WaterLine", {0.0f, 1.0f}, {1.0f, 1.0f});
  Text* seconds = UiFactory::CreateText(*root, "SecondsLeft", "", 34.0f, TextAnchor::MiddleCenter);
  Place(seconds->gameObject(), {0.5f, 0.5f}, {150.0f, 50.0f}, {0.0f, 0.0f});
  auto* meter = root->AddComponent<WaterToleranceMeter>();
  meter->waterLine = water->gameObject().GetComponent<RectTransform>();
  meter->water = water;
  meter->countdown = seconds;
}

// Works for a component type that has ResetartButton and BackToHomeSceneButton members. Both
// sinking panels come from here, so a layout change reaches both.
template <class Panel>
Panel* SinkPanel(GameObject& canvas, const char* name) {
  GameObject* root = UiFactory::CreateObject(canvas, name);
  root->GetComponent<RectTransform>()->Stretch();
  Image* panel = UiFactory::CreatePanel(*root, "Panel");
  Place(panel->gameObject(), {0.5f, 0.5f}, {760.0f, 380.0f}, {0.0f, 0.0f});
  Icon(panel->gameObject(), "SinkingIcon", "Sinking", {0.5f, 1.0f}, {140.0f, 140.0f}, {0.0f, -30.0f});
  auto button = [&panel](const char* buttonName, const char* key, const char* icon, float x) {
    Button* b = CreateSceneButton(panel->gameObject(), buttonName, {.labelKey = key, .icon = icon});
    Place(b->gameObject(), {0.5f, 0.0f}, {300.0f, 96.0f}, {x, 50.0f});
    return b;
  };
  auto* component = root->AddComponent<Panel>();
  component->ResetartButton = button("ResetartButton", "Restart_Text", "Reset", 170.0f);
  component->BackToHomeSceneButton = button("BackToHomeSceneButton", "Home_Text", "Back", -170.0f);
  panel->gameObject().SetActive(false);
  return component;
}

// Returns the full-size root, not the hidden Panel inside it, so activating the returned object
// does not by itself reveal the button.
GameObject* Rope(GameObject& canvas) {
  GameObject* root = UiFactory::CreateObject(canvas, "DrawRopePanel");
  root->GetComponent<RectTransform>()->Stretch();
  GameObject* shown = UiFactory::CreateObject(*root, "Panel");
  shown->GetComponent<RectTransform>()->Stretch();
  Button* button = CreateSceneButton(*shown, "DrawRopeButton", {.labelKey = "Rope_Text", .icon = "RopeTie"});
  Place(button->gameObject(), {1.0f, 0.0f}, {220.0f, 96.0f}, {-200.0f, 470.0f});
  auto* panel = root->AddComponent<RopePanel>();
  panel->DrawRopeButton = button;
  shown->SetActive(false);
  return root;
}

// A volume under the map's water-volume triggers, so bodies float and the depth at a point is
// known; it is on the Water node, so it rises with it.
void CoverWithVolume(GameObject& water) {
  // A volume the map already has is kept, and a second call adds no other one.
  if (water.GetComponent<platform::WaterVolume>()) return;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (auto* box : water.GetComponentsInChildren<platform::BoxCollider>(true)) {
    if (!box->gameObject().CompareTag(WaterNames::kWaterTag)) continue;
    // The centre goes through the whole transform but the half size only through the scale, so the
    // bounds fit boxes that stand square to the world axes: size 4 at scale 5 reaches 10 to each
    // side.
    const glm::vec3 centre = box->transform().TransformPoint(box->Center());
    const glm::vec3 half = box->Size() * box->transform().LossyScale() * 0.5f;
    lo = glm::min(lo, centre - half);
    hi = glm::max(hi, centre + half);
  }
  // The bounds started inside out and the first tagged box would have turned them round, so this
  // means none was found.
  if (lo.x > hi.x) {
    platform::Log::Error("{}: no water volumes under it; nothing floats", water.Name());
    return;
  }
  const glm::vec3 at = water.transform().Position();
  auto* volume = water.AddComponent<platform::WaterVolume>();
  // The volume is symmetric about the node in x and z, so the farther side sets each width: with
  // the node at x = 0 and boxes from -10 to 30 it is 2 * 30 = 60. The height runs from the node
  // down to the lowest box, so a node at y = 2 over a bottom at -6 gives 8, and it never falls
  // below 0.5.
  volume->size = {2.0f * std::max(hi.x - at.x, at.x - lo.x), std::max(0.5f, at.y - lo.y),
                  2.0f * std::max(hi.z - at.z, at.z - lo.z)};
}

// The unlock pop-up, under the level clock at the top centre, above the tutorial box.
void AchievementPopUp(GameObject& canvas) {
  GameObject* root = UiFactory::CreateObject(canvas, "AchievementPopUp");
  root->GetComponent<RectTransform>()->Stretch();
  Image* panel = UiFactory::CreatePanel(*root, "Panel");
  Place(panel->gameObject(), {0.5f, 1.0f}, {560.0f, 100.0f}, {0.0f, -240.0f});
  Icon(panel->gameObject(), "Icon", "Active", {0.0f, 0.5f}, {70.0f, 70.0f}, {60.0f, 0.0f});
  Text* title = UiFactory::CreateText(panel->gameObject(), "Title", "", 38.0f, TextAnchor::MiddleCenter);
  Place(title->gameObject(), {0.5f, 0.5f}, {480.0f, 90.0f}, {30.0f, 0.0f});
  auto* popUp = root->AddComponent<platform::achievements::AchievementPopUp>();
  popUp->panel = &panel->gameObject();
  popUp->title = title;
  panel->gameObject().SetActive(false);
}

// The tutorial box on a canvas of its own, which lives for the whole run (later levels keep it).
void TutorialBoxCanvas() {
  // BuildWaterHud calls this for every canvas it fills; a box from an earlier level is kept and no
  // second one is made.
  if (TutorialBox::Instance()) return;
  Canvas* canvas = UiFactory::CreateCanvas("TutorialCanvas", 40);
  GameObject& root = canvas->gameObject();
  Image* panel = UiFactory::CreatePanel(root, "TutorialPanel");
  // High on the screen, clear of the driving controls and the result panel's buttons.
  Place(panel->gameObject(), {0.5f, 1.0f}, {1150.0f, 170.0f}, {0.0f, -350.0f});
  Text* text =
      UiFactory::CreateText(panel->gameObject(), "TutorialText", "", 36.0f, TextAnchor::MiddleCenter);
  Place(text->gameObject(), {0.5f, 0.5f}, {860.0f, 150.0f}, {-120.0f, 0.0f});
  Button* close = UiFactory::CreateButton(panel->gameObject(), "TutorialCloseButton", "");
  Place(close->gameObject(), {1.0f, 0.5f}, {200.0f, 80.0f}, {-130.0f, 0.0f});
  panel->gameObject().SetActive(false);
  auto* box = root.AddComponent<TutorialBox>();
  box->tutorialText = text;
  // The panel is already inactive here, so the search must include inactive objects to find the
  // button's label.
  box->closeButtonText = close->gameObject().GetComponentInChildren<Text>(true);
  box->CloseButton = close;
}

// What the driver sees of the water at the windscreen: on each entry one of two tinted
// overlays and a splash that fades out; leaving the water takes the overlays away. Bound to
// the player's car at its entry.
void WaterOverlays(GameObject& canvas) {
  GameObject* root = UiFactory::CreateObject(canvas, "WaterPanel");
  root->GetComponent<RectTransform>()->Stretch();
  auto* panel = root->AddComponent<WaterPanel>();
  const glm::vec4 tints[] = {{0.1f, 0.35f, 0.45f, 0.18f}, {0.15f, 0.3f, 0.4f, 0.24f}};
  for (int i = 0; i < 2; ++i) {
    Image* overlay =
        UiFactory::CreateObject(*root, "WaterOverlay_" + std::to_string(i))->AddComponent<Image>();
    // The second argument is the inset from the top: the first overlay starts 540 units down, the
    // second 660, and both reach the other three edges.
    overlay->gameObject().GetComponent<RectTransform>()->Stretch(0.0f, 540.0f + 120.0f * float(i), 0.0f,
                                                                 0.0f);
    overlay->color = tints[i];
    overlay->raycastTarget = false;  // the controls under it stay usable
    overlay->gameObject().SetActive(false);
    panel->WaterPanelObj.push_back(&overlay->gameObject());
  }
  Image* splash = UiFactory::CreateObject(*root, "WaterScreen")->AddComponent<Image>();
  splash->gameObject().GetComponent<RectTransform>()->Stretch();
  splash->color = {1.0f, 1.0f, 1.0f, 0.0f};
  splash->raycastTarget = false;
  splash->gameObject().AddComponent<WaterScreen>();
  // The car is looked up at each entry, not at build time, so one that appears or changes later is
  // still found. Both references are set before ActivePanel, which would otherwise run with those
  // of an earlier entry; without a car they keep their last values. The handlers hold bare
  // pointers, so they are valid only while the panel and the splash exist.
  CheckEnterWater::EnterWater.Add(*panel, [panel, splash] {
    if (platform::GameObject* car = GamePlayManager::PlayerCar()) {
      panel->checkEnterWater = car->GetComponentInChildren<CheckEnterWater>(true);
      panel->sinkingCar = car->GetComponentInChildren<SinkingCar>(true);
    }
    panel->ActivePanel();
    // Each entry starts the splash again at alpha 0.5, even if an earlier one has not faded out
    // yet.
    splash->color = {0.75f, 0.9f, 1.0f, 0.5f};
  });
  CheckEnterWater::ExitWater.Add(*panel, [panel] { panel->RemoveAllPanel(); });
}

}  // namespace

WaterHud BuildWaterHud(GameObject& canvas) {
  WaterHud hud;
  WaterOverlays(canvas);
  // Below the dashboard at the top left: the three gauges, the meter at their right.
  Image* block = UiFactory::CreatePanel(canvas, "WaterGauges");
  Place(block->gameObject(), {0.0f, 1.0f}, {520.0f, 200.0f}, {150.0f, -300.0f});
  block->color.a = 0.8f;
  GameObject& rows = block->gameObject();
  // The rows are 62 units apart, at 38, 100 and 162 down a block 200 high, so the last centre is
  // also 38 from the bottom edge.
  Slider* sinking = Gauge(rows, "SinkingSlider", "Sinking", -38.0f);
  sinking->gameObject().AddComponent<SinkingSlider>();
  Meter(rows);
  // Unlike the other two, this gauge gets no component here; it is returned for the caller to pass
  // to DressLevelWater.
  hud.waterGauge = Gauge(rows, "WaterSlider", "Water", -100.0f);
  Slider* air = Gauge(rows, "SinkingCharacterSlider", "Air", -162.0f);
  air->gameObject().AddComponent<SinkingCharacterSlider>();
  SinkPanel<SinkingPanel>(canvas, "SinkingPanel");
  SinkPanel<SinkingCharacterPanel>(canvas, "SinkingCharacterPanel");
  hud.ropePanel = Rope(canvas);
  AchievementPopUp(canvas);
  BindAchievements(canvas);
  TutorialBoxCanvas();
  canvas.AddComponent<TutorialBindings>();
  if (UIGamePlayReferenes* references = canvas.GetComponent<UIGamePlayReferenes>())
    references->DrawRopePanel = hud.ropePanel;
  return hud;
}

// Only the volume and the rise depend on the Water node. Without it an error is logged, and the
// currents, push zones, out-of-bounds triggers and towables are still set up.
void DressLevelWater(GameObject& map, Slider* waterGauge) {
  if (platform::Transform* water = map.transform().FindDeep(WaterNames::kWater)) {
    // The volume is measured first, from where the map put the node and its boxes, before
    // DressWater works on the node.
    CoverWithVolume(water->gameObject());
    WaterDressing::DressWater(water->gameObject(), 0, waterGauge);
  } else {
    platform::Log::Error("{} has no {} node; its water stays still", map.Name(), WaterNames::kWater);
  }
  WaterDressing::DressCurrents(map);
  WaterDressing::DressPushZones(map);
  WaterDressing::DressOutOfBounds(map);
  RopeDressing::DressTowables(map);
}

}  // namespace TeamplateGame
