/*
 * Builds the starting records from the GameConstant values and generates the level list by
 * counting. Each call returns a new value, so a caller can change its copy without affecting later
 * defaults.
 */
#include "foundation/DefaultRecords.h"

#include <string>

#include "foundation/GameConstant.h"

namespace TeamplateGame {

GameData::PlayerData DefaultPlayerData() {
  // Designated initializers must follow the declaration order in GameData, so reordering fields
  // there means reordering them here.
  return {.name = std::string(GameConstant::PlayerName),
          .level = GameConstant::level,
          .age = GameConstant::age,
          .xp = GameConstant::xp,
          .coins = GameConstant::coins};
}

GameData::SettingData DefaultSettingData() {
  return {.soundSfx = static_cast<float>(GameConstant::soundSfx),
          .soundMusic = static_cast<float>(GameConstant::soundMusic),
          .language = GameConstant::language,
          .mobileController = GameConstant::controls,
          .qualityGame = GameConstant::quality};
}

GameData::RateData DefaultRateData() {
  return {.isRated = GameConstant::isRated, .isSkipRate = GameConstant::isSkipRate};
}

GameData::GameInfoData DefaultGameInfoData() { return {.gameLunched = GameConstant::gameLunched}; }

std::vector<GameData::LevelsData> DefaultLevelsData() {
  constexpr int kMaps = 3;
  constexpr int kLevelsPerMap = 10;
  std::vector<GameData::LevelsData> levels;
  levels.reserve(kMaps * kLevelsPerMap);
  for (int map = 1; map <= kMaps; ++map) {
    for (int level = 0; level < kLevelsPerMap; ++level) {
      // The index runs on across maps instead of restarting: map 2, level 3 gives 10 * 1 + 3 = 13
      // and the key "213".
      const int index = kLevelsPerMap * (map - 1) + level;
      // No padding or separator is added, so map 1 has two-character keys and the other maps
      // three.
      levels.push_back({.Key = std::to_string(map) + std::to_string(index), .IsLocked = level != 0});
    }
  }
  return levels;
}

}  // namespace TeamplateGame
