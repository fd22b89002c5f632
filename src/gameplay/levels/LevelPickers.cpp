/*
 * Carries the player's choice from the home scene into a level. The map panel stores the map
 * number and asks the panel stack for that map's grid; a level button then stores its index and
 * opens the scene named after the stored map. The grid sets its lock pictures and pressable
 * buttons from the same records that finishing a level updates.
 */
#include "gameplay/levels/LevelPickers.h"

#include <string>

#include "foundation/ScenesManager.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"
#include "gameplay/levels/LevelDataManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace TeamplateGame {

void LevelButton::Start() {
  if (platform::ui::Button* button = ButtonClick.Get())
    button->onClick.Add(*this, [this] { OnButtonClick(); });
}

void LevelButton::OnButtonClick() {
  LevelDataManager* levels = LevelDataManager::Instance();
  ScenesManager* scenes = ScenesManager::Instance();
  if (!levels || !scenes) {
    platform::Log::Error("LevelButton: no level records or scene manager");
    return;
  }
  // Stored before the scene is opened, because the level's components read it in their Start. The
  // scene name depends on the map alone: indexes 10 to 19 of map 2 all open "Level2".
  levels->CurrentLevelIndex = index;
  scenes->OpenSceneAfterIntermediate("Level" + std::to_string(levels->CurrentMapIndex));
}

void SelectChalengeMapPanel::Start() {
  const platform::Ref<platform::ui::Button>* buttons[] = {&Chalange1Button, &Chalange2Button,
                                                          &Chalange3Button};
  // The map number is captured by value, so each button keeps its own; map 3 uses array element 2.
  for (int map = 1; map <= 3; ++map)
    if (platform::ui::Button* button = buttons[map - 1]->Get())
      button->onClick.Add(*this, [this, map] { ChooseMap(map); });
}

void SelectChalengeMapPanel::OnDisable() {
  // Set first, so the base class's OnDisable runs with the object's current name.
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void SelectChalengeMapPanel::ChooseMap(int map) {
  if (LevelDataManager* levels = LevelDataManager::Instance()) levels->CurrentMapIndex = map;
  UiHomeSceneController* stack = UiHomeSceneController::Instance();
  UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
  if (!stack || !panels) return;
  // In map order and indexed without a check, so map must stay within 1..3, as the callers here
  // pass it.
  platform::Ref<platform::GameObject>* grids[] = {
      &panels->SelectLevel1Progress, &panels->SelectLevel2Progress, &panels->SelectLevel3Progress};
  stack->OpenClosePanel(grids[map - 1]->Get(), panels->SelectMapChalangePanel.Get());
}

void SelectLevelProgressPanel::OnEnable() {
  TimeDuration::OnEnable();
  if (!initialised_) InitButtons();
}

void SelectLevelProgressPanel::OnDisable() {
  name = gameObject().Name();
  TimeDuration::OnDisable();
}

void SelectLevelProgressPanel::InitButtons() {
  const LevelDataManager* levels = LevelDataManager::Instance();
  // Returning before the flag is set lets the next enable try again.
  if (!levels) return;
  initialised_ = true;
  for (size_t i = 0; i < LevelButtons.size(); ++i) {
    LevelButton* button = LevelButtons[i].Get();
    // Buttons must be listed in level order: with Startintial 10, the button at i = 4 gets record
    // 14, and on map 2 its index must be 14 to match the key "214".
    const size_t entry = static_cast<size_t>(Startintial) + i;
    if (!button || entry >= levels->levelData.size()) continue;
    const GameData::LevelsData& record = levels->levelData[entry];
    // A button whose record does not match keeps what the scene gave it.
    if (record.Key != std::to_string(CurrentMap) + std::to_string(button->index)) continue;
    if (platform::ui::Image* image = button->LockImage.Get()) image->sprite = record.IsLocked ? Lock : UnLock;
    if (platform::ui::Button* press = button->ButtonClick.Get()) press->Interactable(!record.IsLocked);
  }
}

}  // namespace TeamplateGame
