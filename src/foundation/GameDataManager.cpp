#include "foundation/GameDataManager.h"

#include <limits>
#include <string>

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/SaveSlot.h"
#include "platform/base/Log.h"

namespace TeamplateGame {
namespace {

// A counter below zero was never written by the game: the file is damaged.
std::string NegativeCounter(const GameData::GameInfoData& data) {
  return data.gameLunched < 0 ? "gameLunched is negative" : "";
}

const SaveSlot<GameData::GameInfoData> slot{GameConstant::GameInfoDataPath, DefaultGameInfoData,
                                            NegativeCounter};

}  // namespace

void GameDataManager::Awake() {
  SetInstance();
  GameLunched(0);
  LoadData();
  // Saturates: the readers only ask "at most 2" or "a multiple of 3", and wrapping to a
  // negative count would replay the first launches.
  if (GameLunched() < std::numeric_limits<int32_t>::max()) GameLunched(GameLunched() + 1);
  SaveData();
  platform::Log::Info("Launch {} (GameInfoData)", GameLunched());
}

void GameDataManager::LoadData() { gameInfoData = slot.Load(); }
void GameDataManager::SaveData() { slot.Save(gameInfoData); }
void GameDataManager::CreateDefaultData() { gameInfoData = slot.CreateDefault(); }

}  // namespace TeamplateGame
