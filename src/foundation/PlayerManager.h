#pragma once
// Owns the player record ("PlayerData"). The property setters change the record in memory
// only; SaveData() writes it.
#include <cstdint>
#include <string>

#include "foundation/GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class PlayerManager : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(PlayerManager)

  // The registered manager, or null.
  static PlayerManager* Instance() { return instance.Get(); }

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
  // At the first frame, once every manager exists: during the first two launches the
  // player gets a fresh random name, "Player" + 0..999, which is saved.
  void Start() override;

  void SetInstance();
  // Reads the file; a missing or damaged one gives the defaults, written at once.
  void LoadData();
  void SaveData();
  void CreateDefaultData();

 private:
  static inline platform::Ref<PlayerManager> instance;
};

}  // namespace TeamplateGame
