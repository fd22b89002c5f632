#pragma once
// Reads and writes the save files: one JSON file per record kind in the persistent
// data folder, written whole and atomically, read whole (at most 1 MiB).
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/JsonHelper.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"
#include "platform/http/Http.h"

namespace TeamplateGame {

class SaveDataManager {
 public:
  // The full path of the file most recently addressed (per engine, like the data folder).
  static const std::string& dataPath();
  // The text most recently read.
  static const std::string& jsonString();
  // A save file larger than this is damaged, not loaded.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

  // The persistent data folder joined with the file name.
  static std::string GetPath(std::string_view fileJsonName);
  // Stores GetPath(fileJsonName) in dataPath.
  static void SetPath(std::string_view fileJsonName);

  // Writes the record (an array inside its {"array":[...]} wrapper); false (error
  // logged, previous file untouched) when the write fails.
  template <class T>
  static bool SaveData(const T& objData, std::string_view path) {
    SetPath(path);
    return WriteText(Encode(objData));
  }
  template <class T>
  static bool SaveDataArray(const std::vector<T>& objData, std::string_view path) {
    return SaveData(objData, path);
  }

  // The record in the file; nullopt (error logged) when it is missing or damaged.
  template <class T>
  static std::optional<T> LoadData(std::string_view path) {
    return LogFailure(Load<T>(path));
  }
  // The array in the file's wrapper (empty when the wrapper has no "array").
  template <class T>
  static std::optional<std::vector<T>> LoadDataArray(std::string_view path) {
    return LogFailure(Load<std::vector<T>>(path));
  }

  // The loading half of load-or-create: the record (or array) in the file, or nullopt
  // when there is none to use. A file that exists but cannot be read or parsed is moved
  // aside as "<name>.corrupt" (replacing an older one) with a warning naming it, so the
  // caller's defaults take over without destroying what the player had. `damage`, when
  // given, names what makes a record that parsed unusable (empty: usable); such a file is
  // set aside the same way.
  template <class T>
  static std::optional<T> TryLoad(std::string_view path,
                                  const std::function<std::string(const T&)>& damage = {}) {
    SetPath(path);
    if (!Exists()) return std::nullopt;
    platform::Result<T> loaded = Load<T>(path);
    const std::string why = !loaded ? loaded.Error() : damage ? damage(*loaded) : std::string();
    if (why.empty()) return std::move(*loaded);
    SetAside(why);
    return std::nullopt;
  }

  // Deletes that save file.
  static bool DeleteFile(std::string_view fileJsonName);
  // Deletes the car, player, setting, launch-counter and rate files; tutorial and levels stay.
  static void DeleteSaveData();

  // The remote variant of saving: no remote store is configured, so the text goes to the log.
  template <class T>
  static void SaveCloudData(const T& objData, std::string_view url) {
    platform::Log::Info("SaveCloudData {}: {}", url, Encode(objData));
  }
  // The remote variant of loading: fetches the text served at url and parses it as the
  // record. onLoaded runs on the main thread with the record, or nullopt (error logged)
  // when the fetch fails, the answer is not 2xx, or the text is not such a record.
  template <class T>
  static std::shared_ptr<platform::HttpOperation> LoadCloudData(
      std::string url, std::function<void(std::optional<T>)> onLoaded) {
    return platform::Http::Get(url,
                               [url, onLoaded = std::move(onLoaded)](const platform::HttpResponse& response) {
                                 std::optional<T> record = DecodeRemote<T>(url, response);
                                 if (onLoaded) onLoaded(std::move(record));
                               });
  }
  // Hook for a remote database; nothing is connected to it.
  static void SaveDataBasePulse(std::string_view json);

 private:
  template <class T>
  struct IsArray : std::false_type {};
  template <class E>
  struct IsArray<std::vector<E>> : std::true_type {};

  template <class T>
  static std::string Encode(const T& data) {
    if constexpr (IsArray<T>::value)
      return JsonHelper::SetJsonArray(data);
    else
      return JsonHelper::ToJson(data);
  }

  template <class T>
  static std::optional<T> DecodeRemote(const std::string& url, const platform::HttpResponse& response) {
    std::string error = response.error;
    if (error.empty() && !response.Ok()) error = "status " + std::to_string(response.status);
    if (error.empty() && response.body.size() > kMaxFileBytes) error = "answer larger than 1 MiB";
    platform::Result<T> value = error.empty() ? Decode<T>(response.body) : platform::Fail(error);
    if (!value) {
      platform::Log::Error("Cannot load cloud data from {}: {}", url, value.Error());
      return std::nullopt;
    }
    return std::move(*value);
  }

  template <class T>
  static platform::Result<T> Decode(const std::string& text) {
    if constexpr (IsArray<T>::value)
      return JsonHelper::GetJsonArray<typename T::value_type>(text);
    else
      return JsonHelper::FromJson<T>(text);
  }

  template <class T>
  static platform::Result<T> Load(std::string_view path) {
    SetPath(path);
    if (platform::Result<void> read = ReadText(); !read) return read.AsFailure();
    return Decode<T>(jsonString());
  }

  template <class T>
  static std::optional<T> LogFailure(platform::Result<T> loaded) {
    if (!loaded) {
      platform::Log::Error("Cannot load {}: {}", dataPath(), loaded.Error());
      return std::nullopt;
    }
    return std::move(*loaded);
  }

  struct Addressed {
    std::string dataPath;
    std::string jsonString;
  };
  static Addressed& Current();
  static bool Exists();
  // Reads dataPath into jsonString, or says why it cannot be read.
  static platform::Result<void> ReadText();
  // Writes text to dataPath atomically; logs and returns false on failure.
  static bool WriteText(const std::string& text);
  // Moves the damaged dataPath aside and logs why.
  static void SetAside(const std::string& error);
};

}  // namespace TeamplateGame
