/*
 * Builds the two kinds of challenge frame on the home screen: a choice of three maps, and a grid
 * of numbered levels for one map. Both start from the common panel frame, add a controller
 * component, lay cards out in a grid and store each card in the controller, which handles them
 * from then on. The level grid works out its map from the row's frame name and turns that into
 * level indices that run on across the maps.
 */
#include "scenes/LevelPickers.h"

#include <string>

#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/levels/LevelPickers.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/HomePanels.h"
#include "scenes/SceneButton.h"
#include "scenes/SceneSprites.h"

namespace TeamplateGame {

using namespace platform::ui;

namespace {

// Dereferences without a check, so the object must have a RectTransform.
RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// A grid under the title, `side` canvas units in from each side.
platform::GameObject& Grid(platform::GameObject& frame, glm::vec2 cell, float side) {
  platform::GameObject* grid = UiFactory::CreateObject(frame, "Cards");
  RectOf(*grid).Stretch(side, 200.0f, side, 160.0f);
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = cell;
  layout->cellSpacing = {32.0f, 32.0f};
  layout->childAlignment = TextAnchor::UpperCenter;
  return *grid;
}

// The map number in a frame name like "SelectLevel2Progress".
int MapOfFrame(std::string_view frame) {
  // The first digit from 1 to 3 wins: "SelectLevel2Progress" gives '2' - '0' = 2. A name without
  // such a digit falls back to map 1.
  for (char c : frame)
    if (c >= '1' && c <= '3') return c - '0';
  return 1;
}

}  // namespace

platform::GameObject* BuildSelectChalengeMapPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  auto* panel = frame->AddComponent<SelectChalengeMapPanel>();
  platform::GameObject& cards = Grid(*frame, {480.0f, 300.0f}, 60.0f);
  // Addresses of the controller's fields, so the loop can fill them by number: map 1 goes to
  // slots[0]. The order here must follow the map order.
  platform::Ref<Button>* slots[] = {&panel->Chalange1Button, &panel->Chalange2Button,
                                    &panel->Chalange3Button};
  for (int map = 1; map <= 3; ++map) {
    const std::string scene = "Level" + std::to_string(map);
    Button* card = CreateSceneButton(cards, "Chalange" + std::to_string(map) + "Button",
                                     {.style = ButtonStyle::Secondary});
    Image* picture = UiFactory::CreateObject(card->gameObject(), "Map")->AddComponent<Image>();
    picture->sprite = MapSprite(scene);
    picture->raycastTarget = false;
    picture->cornerRadius = UiTheme::Current().radiusControl;
    RectOf(picture->gameObject()).Stretch(8.0f, 8.0f, 8.0f, 8.0f);
    *slots[map - 1] = card;
  }
  return frame;
}

platform::GameObject* BuildSelectLevelProgressPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildPanelFrame(parent, row);
  frame->SetActive(false);  // the grid reads the records when first shown
  auto* panel = frame->AddComponent<SelectLevelProgressPanel>();
  panel->CurrentMap = MapOfFrame(row.frame);
  // Levels are numbered from zero through all maps. With ten to a map, map 2 starts at (2 - 1) *
  // 10 = 10 and its cards take indices 10 to 19, although they are captioned 1 to 10.
  panel->Startintial = (panel->CurrentMap - 1) * LevelDataManager::kLevelsPerMap;
  panel->Lock = IconSprite("Lock");
  panel->UnLock = IconSprite("UnLock");
  // Five cells need 5 * 200 + 4 * 32 = 1128 units and six need 1360, so the width left between the
  // side margins has to lie between the two.
  platform::GameObject& cards = Grid(*frame, {200.0f, 200.0f}, 380.0f);  // five to a row
  for (int i = 0; i < LevelDataManager::kLevelsPerMap; ++i) {
    Button* card =
        CreateSceneButton(cards, "Level" + std::to_string(i + 1), {.style = ButtonStyle::Secondary});
    Text* number = UiFactory::CreateText(card->gameObject(), "Number", std::to_string(i + 1),
                                         UiTheme::Current().fontTitle, TextAnchor::MiddleCenter);
    RectOf(number->gameObject()).Place({0.5f, 0.0f}, {180.0f, 100.0f}, {0.0f, 20.0f}, {0.5f, 0.0f});
    Image* lock = UiFactory::CreateObject(card->gameObject(), "Lock")->AddComponent<Image>();
    // Every card starts with the closed lock; LevelButton receives the image so that it can be
    // changed later.
    lock->sprite = panel->Lock;
    lock->preserveAspect = true;
    lock->raycastTarget = false;
    RectOf(lock->gameObject()).Place({0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -20.0f}, {0.5f, 1.0f});
    auto* level = card->gameObject().AddComponent<LevelButton>();
    level->index = panel->Startintial + i;
    level->LockImage = lock;
    level->ButtonClick = card;
    panel->LevelButtons.push_back(level);
  }
  return frame;
}

}  // namespace TeamplateGame
