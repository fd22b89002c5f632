#pragma once
// One save file and the record it holds: load-or-create, save and create-default over the
// atomic storage of SaveDataManager, so an owning manager's three operations are one line
// each:
//
//   const SaveSlot<GameData::PlayerData> slot{GameConstant::PlayerDataPath, DefaultPlayerData};
//   void PlayerManager::LoadData() { playerData = slot.Load(); }
//
// A file that is missing gets the defaults, written at once. A file that cannot be read or
// parsed, or whose record `damage` rejects, is kept aside as "<name>.corrupt" and the
// defaults take over.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/SaveDataManager.h"

namespace TeamplateGame {

template <class T>
struct SaveSlot {
  // The file's name in the persistent data folder (no extension).
  std::string_view fileName;
  // The record a missing or damaged file is replaced with.
  std::function<T()> defaults;
  // Optional: why a record that parsed still cannot be used ("gameLunched is negative"),
  // or empty when it can.
  std::function<std::string(const T&)> damage = {};

  // The stored record, or the defaults (written at once) when there is none to use.
  T Load() const {
    if (std::optional<T> loaded = SaveDataManager::TryLoad<T>(fileName, damage)) return std::move(*loaded);
    return CreateDefault();
  }
  // Writes the record whole; false (logged, previous file kept) when the write fails.
  bool Save(const T& record) const { return SaveDataManager::SaveData(record, fileName); }
  // The defaults, written at once.
  T CreateDefault() const {
    T fresh = defaults();
    Save(fresh);
    return fresh;
  }
};

}  // namespace TeamplateGame
