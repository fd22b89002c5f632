/*
 * Keeps the launch count in memory and on disk. Awake registers the object, loads the stored
 * record or creates a default one, adds one and saves at once, so readers of the count must run
 * after it.
 */
#include "foundation/GameDataManager.h"

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/SaveDataManager.h"
#include "platform/core/Log.h"

namespace TeamplateGame {

void GameDataManager::Awake() {
  SetInstance();
  GameLunched(0);
  LoadData();
  // A file holding 4 gives 5 here, and the next launch loads that 5.
  GameLunched(GameLunched() + 1);
  SaveData();
  platform::Log::Info("Launch {} (GameInfoData)", GameLunched());
}

void GameDataManager::SetInstance() { instance = this; }

void GameDataManager::LoadData() {
  if (auto loaded = SaveDataManager::TryLoad<GameData::GameInfoData>(GameConstant::GameInfoDataPath))
    gameInfoData = *loaded;
  else
    CreateDefaultData();
}

void GameDataManager::SaveData() { SaveDataManager::SaveData(gameInfoData, GameConstant::GameInfoDataPath); }

void GameDataManager::CreateDefaultData() {
  gameInfoData = DefaultGameInfoData();
  SaveData();
}

}  // namespace TeamplateGame
