#include "foundation/GameDataManager.h"

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/SaveSlot.h"
#include "platform/core/Log.h"

namespace TeamplateGame {
namespace {

const SaveSlot<GameData::GameInfoData> slot{GameConstant::GameInfoDataPath, DefaultGameInfoData};

}  // namespace

void GameDataManager::Awake() {
  SetInstance();
  GameLunched(0);
  LoadData();
  GameLunched(GameLunched() + 1);
  SaveData();
  platform::Log::Info("Launch {} (GameInfoData)", GameLunched());
}

void GameDataManager::LoadData() { gameInfoData = slot.Load(); }
void GameDataManager::SaveData() { slot.Save(gameInfoData); }
void GameDataManager::CreateDefaultData() { gameInfoData = slot.CreateDefault(); }

}  // namespace TeamplateGame
