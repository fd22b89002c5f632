/*
 * Keeps the level records in memory and on disk, and works out where the level being played stands
 * in its map. Awake loads the list, and a finished level comes back through NextLevelKey and
 * UnlockByKey, which saves it whole. The current map and level are plain fields that the pickers
 * and the result panel set.
 */
#include "gameplay/levels/LevelDataManager.h"

#include <algorithm>

#include "foundation/DefaultRecords.h"
#include "foundation/GameConstant.h"
#include "foundation/SaveDataManager.h"
#include "platform/base/Log.h"

namespace TeamplateGame {

void LevelDataManager::Awake() {
  SetInstance();
  levelData.assign(kLevelCount, {});
  LoadData();
}

void LevelDataManager::LoadData() {
  std::optional<std::vector<GameData::LevelsData>> loaded =
      SaveDataManager::TryLoad<std::vector<GameData::LevelsData>>(GameConstant::LevelData);
  if (!loaded) {
    CreateDefaultData();
    SaveData();
    return;
  }
  levelData = std::move(*loaded);
  if (levelData.size() >= static_cast<size_t>(kLevelCount)) return;
  // An older or cut-short file: what the player unlocked stays, the missing levels get
  // their defaults, and the whole list is written back.
  const std::vector<GameData::LevelsData> defaults = DefaultLevelsData();
  platform::Log::Warning("LevelData holds {} of {} levels; the rest get their defaults", levelData.size(),
                         kLevelCount);
  // With 12 entries loaded, defaults 12 to 29 are appended, so each added record lands at its own
  // index.
  levelData.insert(levelData.end(), defaults.begin() + static_cast<std::ptrdiff_t>(levelData.size()),
                   defaults.end());
  SaveData();
}

void LevelDataManager::SaveData() { SaveDataManager::SaveDataArray(levelData, GameConstant::LevelData); }

void LevelDataManager::CreateDefaultData() { levelData = DefaultLevelsData(); }

std::optional<int> LevelDataManager::IndexOfKey(std::string_view key) const {
  const auto found = std::find_if(levelData.begin(), levelData.end(),
                                  [key](const GameData::LevelsData& entry) { return entry.Key == key; });
  if (found == levelData.end()) return std::nullopt;
  return static_cast<int>(found - levelData.begin());
}

// A miss and a match on the first entry both give 0; IndexOfKey tells them apart.
int LevelDataManager::FindIndexByKey(std::string_view key) const { return IndexOfKey(key).value_or(0); }

std::string LevelDataManager::NextLevelKey() const {
  // The numbers are joined as text, not added: map 2 at index 13 gives "214".
  return std::to_string(CurrentMapIndex) + std::to_string(CurrentLevelIndex + 1);
}

bool LevelDataManager::UnlockByKey(std::string_view key) {
  const std::optional<int> index = IndexOfKey(key);
  if (!index) return false;
  // An entry that is already unlocked is saved again and still returns true.
  levelData[static_cast<size_t>(*index)].IsLocked = false;
  SaveData();
  return true;
}

int LevelDataManager::LevelPosition() const {
  // The second modulo keeps negative indexes in range: 23 gives 3, and -1 gives (-1 + 10) % 10 =
  // 9.
  return ((CurrentLevelIndex % kLevelsPerMap) + kLevelsPerMap) % kLevelsPerMap;
}

}  // namespace TeamplateGame
