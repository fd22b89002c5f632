/*
 * Carries out the file work behind the templates in the header, on one shared pair of path and
 * text. SetPath must run first, because Exists, ReadText, WriteText and SetAside take no path and
 * act on whichever file was addressed last. Failures are logged here or returned as a Result for
 * the caller to log.
 */
#include "foundation/SaveDataManager.h"

#include <filesystem>

#include "foundation/GameConstant.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {

using platform::Log;
using platform::Storage;

std::string SaveDataManager::GetPath(std::string_view fileJsonName) {
  return (std::filesystem::path(platform::Application::PersistentDataPath()) / fileJsonName).string();
}

SaveDataManager::Addressed& SaveDataManager::Current() { return platform::Service<Addressed>(); }
const std::string& SaveDataManager::dataPath() { return Current().dataPath; }
const std::string& SaveDataManager::jsonString() { return Current().jsonString; }

void SaveDataManager::SetPath(std::string_view fileJsonName) { Current().dataPath = GetPath(fileJsonName); }

bool SaveDataManager::Exists() { return Storage::Exists(dataPath()); }

platform::Result<void> SaveDataManager::ReadText() {
  platform::Result<std::string> text = Storage::ReadFile(dataPath(), kMaxFileBytes);
  if (!text) return text.AsFailure();
  // Replaced only after a successful read, so a failed one leaves the earlier text in place;
  // callers must check the result before they use jsonString().
  Current().jsonString = std::move(*text);
  return {};
}

bool SaveDataManager::WriteText(const std::string& text) {
  const std::filesystem::path path(dataPath());
  // The folder is created first so that a first save has somewhere to go. If that fails the write
  // is skipped, and the single log line below reports whichever step failed.
  platform::Result<void> written = Storage::CreateDirectories(path.parent_path());
  if (written) written = Storage::WriteFileAtomic(path, text);
  if (written) return true;
  Log::Error("Cannot save {}: {}; the previous file is kept", dataPath(), written.Error());
  return false;
}

void SaveDataManager::SetAside(const std::string& error) {
  // The move has to happen before the caller saves its defaults, since those go to this same path.
  const std::string aside = dataPath() + ".corrupt";
  if (platform::Result<void> moved = Storage::Move(dataPath(), aside); moved)
    Log::Warning("Save file {} is damaged ({}); kept as {}, defaults in use", dataPath(), error, aside);
  else
    Log::Warning("Save file {} is damaged ({}) and cannot be kept aside ({}); defaults in use", dataPath(),
                 error, moved.Error());
}

bool SaveDataManager::DeleteFile(std::string_view fileJsonName) {
  SetPath(fileJsonName);
  platform::Result<void> deleted = Storage::Delete(dataPath());
  if (deleted) return true;
  Log::Error("Cannot delete {}: {}", dataPath(), deleted.Error());
  return false;
}

void SaveDataManager::DeleteSaveData() {
  // Results are ignored on purpose of the loop's shape: one failed deletion is logged by
  // DeleteFile and the remaining names are still tried. Afterwards dataPath() names the last file
  // in the list.
  for (std::string_view name :
       {GameConstant::CarData, GameConstant::PlayerDataPath, GameConstant::SettingDataPath,
        GameConstant::GameInfoDataPath, GameConstant::RateDataPath})
    DeleteFile(name);
}

void SaveDataManager::SaveDataBasePulse(std::string_view) {}

}  // namespace TeamplateGame
