#pragma once
// Owns the level records ("LevelData"): one entry per level of the three challenge maps,
// keyed by map number followed by the entry's index ("10".."19", "210".."219", "320".."329"),
// and the map and level being played, which carry the choice from the home scene into the
// map scene and across restarts. Lives on the persistent root, created after the cars.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameData.h"
#include "foundation/SingleInstance.h"

namespace TeamplateGame {

class LevelDataManager : public SingleInstance<LevelDataManager> {
 public:
  TIDECROSS_CLONEABLE(LevelDataManager)

  static constexpr int kMaps = 3;
  static constexpr int kLevelsPerMap = 10;
  static constexpr int kLevelCount = kMaps * kLevelsPerMap;

  std::vector<GameData::LevelsData> levelData;
  int CurrentMapIndex = 1;    // 1..3, not saved
  int CurrentLevelIndex = 0;  // index into levelData, not saved

  // Registers and loads (or creates) the records.
  void Awake() override;

  // Reads the file. A missing or damaged file gives the defaults, written at once; a file
  // with fewer than 30 entries keeps them, gets the defaults for the rest and is saved.
  void LoadData();
  void SaveData();
  void CreateDefaultData();
  // The index of the first entry with this key; 0 when none matches.
  int FindIndexByKey(std::string_view key) const;
  // The index of the first entry with this key, or nullopt.
  std::optional<int> IndexOfKey(std::string_view key) const;

  // The key the finish of the level being played unlocks: the map number followed by the
  // next entry's index.
  std::string NextLevelKey() const;
  // Unlocks the entry with this key and saves; false (nothing changed or written) when no
  // entry has the key, as after the last level of a map.
  bool UnlockByKey(std::string_view key);
  // The position (0..9) of the level being played within its map.
  int LevelPosition() const;
  // True when the level after the one being played is in the same map.
  bool HasNextLevelInMap() const { return LevelPosition() < kLevelsPerMap - 1; }
};

}  // namespace TeamplateGame
