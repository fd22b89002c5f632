#pragma once
// The records a missing save file is replaced with. The car and tutorial defaults come
// from content (the car catalogue, the tutorial steps) and live with their owners.
#include <vector>

#include "foundation/GameData.h"

namespace TeamplateGame {

GameData::PlayerData DefaultPlayerData();
GameData::SettingData DefaultSettingData();
GameData::RateData DefaultRateData();
GameData::GameInfoData DefaultGameInfoData();
// 30 levels in three maps of ten: keys "1"+"0".."9", "2"+"10".."19", "3"+"20".."29";
// the first level of each map unlocked.
std::vector<GameData::LevelsData> DefaultLevelsData();

}  // namespace TeamplateGame
