/*
 * Loads the player record in Awake and may rename the player in Start, which depends on the count
 * that GameDataManager raises in its own Awake. Both steps write through SaveData, so the file
 * matches the record afterwards unless a write fails.
 */
#include "foundation/PlayerManager.h"

#include <string>

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/GameDataManager.h"
#include "foundation/SaveDataManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace TeamplateGame {

void PlayerManager::Awake() {
  SetInstance();
  LoadData();
}

void PlayerManager::Start() {
  const GameDataManager* counter = GameDataManager::Instance();
  if (counter == nullptr) {
    platform::Log::Warning("PlayerManager: no GameDataManager, so the launch count is unknown; the name stays");
    return;
  }
  // The count already includes this launch: 1 and 2 draw a new name, replacing the loaded one, and
  // from 3 on the stored name stays.
  if (counter->GameLunched() <= 2) {
    Name(std::string(GameConstant::PlayerName) + std::to_string(platform::Random::Range(0, 1000)));
    SaveData();
  }
  platform::Log::Info("Player {} (PlayerData)", Name());
}

void PlayerManager::SetInstance() { instance = this; }

void PlayerManager::LoadData() {
  if (auto loaded = SaveDataManager::TryLoad<GameData::PlayerData>(GameConstant::PlayerDataPath))
    playerData = *loaded;
  else
    CreateDefaultData();
}

void PlayerManager::SaveData() { SaveDataManager::SaveData(playerData, GameConstant::PlayerDataPath); }

void PlayerManager::CreateDefaultData() {
  playerData = DefaultPlayerData();
  SaveData();
}

}  // namespace TeamplateGame
