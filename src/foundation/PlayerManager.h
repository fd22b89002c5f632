#pragma once
// Owns the player record ("PlayerData"). The property setters change the record in memory
// only; SaveData() writes it.
#include <cstdint>
#include <string>

#include "foundation/GameData.h"
#include "foundation/SingleInstance.h"

namespace TeamplateGame {

class PlayerManager : public SingleInstance<PlayerManager> {
 public:
  TIDECROSS_CLONEABLE(PlayerManager)

  GameData::PlayerData playerData;

  const std::string& Name() const { return playerData.name; }
  void Name(std::string value) { playerData.name = std::move(value); }
  int32_t Level() const { return playerData.level; }
  void Level(int32_t value) { playerData.level = value; }
  int32_t Age() const { return playerData.age; }
  void Age(int32_t value) { playerData.age = value; }
  int32_t Xp() const { return playerData.xp; }
  void Xp(int32_t value) { playerData.xp = value; }
  int32_t Coins() const { return playerData.coins; }
  void Coins(int32_t value) { playerData.coins = value; }

  // Registers and loads (or creates) the record.
  void Awake() override;
  // At the first frame, once every manager exists: during the first two launches a player
  // whose name still has the generated form gets a fresh random one, "Player" + 0..999,
  // which is saved; a name the player chose stays.
  void Start() override;
  // True for "Player" and for "Player" followed by 0..999 in decimal.
  bool HasGeneratedName() const;

  // Reads the file; a missing or damaged one gives the defaults, written at once.
  void LoadData();
  void SaveData();
  void CreateDefaultData();
};

}  // namespace TeamplateGame
