/*
 * Keeps the player record in step with its save file through one SaveSlot that the three data
 * methods share. Awake loads the record before Start reads the name, and Start may then replace
 * that name and save it.
 */
#include "foundation/PlayerManager.h"

#include <regex>
#include <string>

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/GameDataManager.h"
#include "foundation/SaveSlot.h"
#include "platform/base/Log.h"
#include "platform/core/Random.h"

namespace TeamplateGame {
namespace {

const SaveSlot<GameData::PlayerData> slot{GameConstant::PlayerDataPath, DefaultPlayerData};

}  // namespace

void PlayerManager::Awake() {
  SetInstance();
  LoadData();
}

void PlayerManager::Start() {
  const GameDataManager* counter = GameDataManager::Instance();
  if (counter == nullptr) {
    platform::Log::Warning(
        "PlayerManager: no GameDataManager, so the launch count is unknown; the name stays");
    return;
  }
  if (counter->GameLunched() <= 2 && HasGeneratedName()) {
    // The upper bound is exclusive, so the largest suffix is 999, which HasGeneratedName still
    // recognises at the next launch.
    Name(std::string(GameConstant::PlayerName) + std::to_string(platform::Random::Range(0, 1000)));
    SaveData();
  }
  platform::Log::Info("Player {} (PlayerData)", Name());
}

bool PlayerManager::HasGeneratedName() const {
  // Leading zeros are refused because std::to_string writes none: "Player7" and "Player999" match,
  // while "Player07" and "Player1000" count as chosen names.
  static const std::regex generated(std::string(GameConstant::PlayerName) + "(0|[1-9][0-9]{0,2})?");
  return std::regex_match(Name(), generated);
}

void PlayerManager::LoadData() { playerData = slot.Load(); }
void PlayerManager::SaveData() { slot.Save(playerData); }
void PlayerManager::CreateDefaultData() { playerData = slot.CreateDefault(); }

}  // namespace TeamplateGame
