#pragma once
// Owns the launch counter ("GameInfoData"): loaded and incremented once per app start,
// before any manager that reads it.
#include <cstdint>

#include "foundation/GameData.h"
#include "foundation/SingleInstance.h"

namespace TeamplateGame {

class GameDataManager : public SingleInstance<GameDataManager> {
 public:
  TIDECROSS_CLONEABLE(GameDataManager)

  GameData::GameInfoData gameInfoData;

  // The launch counter: 1 during the first launch, 2 during the second, ...
  int32_t GameLunched() const { return gameInfoData.gameLunched; }
  void GameLunched(int32_t value) { gameInfoData.gameLunched = value; }

  // Registers, loads (or creates) the counter, counts this launch (it stops at the largest
  // count) and saves. A negative stored count is a damaged file.
  void Awake() override;

  // Reads the file; a missing or damaged one gives the defaults, written at once.
  void LoadData();
  void SaveData();
  void CreateDefaultData();
};

}  // namespace TeamplateGame
