/*
 * Loads the rating record in Awake and decides in Start whether to open the rate-us panel, using
 * the launch count from GameDataManager. The IsRated and IsSkipRate setters change rateData in
 * memory only; SaveData must follow to keep the change.
 */
#include "services/rateus/RateUsManager.h"

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/GameDataManager.h"
#include "foundation/SaveSlot.h"
#include "foundation/UiHomeSceneController.h"
#include "foundation/UiHomeSceneReferences.h"

namespace TeamplateGame {
namespace {

const SaveSlot<GameData::RateData> slot{GameConstant::RateDataPath, DefaultRateData};

int32_t LaunchCounter() {
  const GameDataManager* launches = GameDataManager::Instance();
  return launches != nullptr ? launches->GameLunched() : 0;
}

void ShowRateUsPanel(UiHomeSceneReferences& panels) {
  if (UiHomeSceneController* stack = UiHomeSceneController::Instance()) {
    stack->OpenClosePanel(panels.RateUsPanel.Get(), panels.MainHomeScenePanel.Get());
  } else {
    UiHomeSceneController::ActivePanel(panels.RateUsPanel.Get(), true);
  }
}

}  // namespace

bool RateUsManager::ShouldRate() {
  shouldRate = LaunchCounter() % 3 == 0;
  return shouldRate;
}

void RateUsManager::Awake() {
  if (!SetInstance()) return;
  rateData = {};
  LoadData();
}

void RateUsManager::Start() {
  UiHomeSceneReferences* panels = UiHomeSceneReferences::Instance();
  if (panels == nullptr) return;
  // A count of 0, also given when there is no GameDataManager, or 1 shows the panel without
  // calling ShouldRate. After that, 3 % 3 is 0 and asks unless already rated, while 4 % 3 is 1 and
  // does not.
  if (LaunchCounter() <= 1) {
    ShowRateUsPanel(*panels);
  } else if (ShouldRate() && !IsRated()) {
    ShowRateUsPanel(*panels);
  }
}

void RateUsManager::LoadData() { rateData = slot.Load(); }
void RateUsManager::SaveData() { slot.Save(rateData); }
void RateUsManager::CreateDefaultData() { rateData = slot.CreateDefault(); }

}  // namespace TeamplateGame
