/*
 * Reads two playlists from a JSON file, keeps the tracks whose clips load, and copies one list
 * into currentMusicData. Awake loads before it selects, because the selection is a copy and does
 * not follow later changes to the source lists.
 */
#include "foundation/MusicDataManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {
namespace {

// Size limit handed to the file read: 64 * 1024 = 65536 bytes.
constexpr std::size_t kMaxPlaylistBytes = 64 * 1024;

std::vector<MusicData> ReadPlaylist(const nlohmann::json& list) {
  std::vector<MusicData> playlist;
  // The conversion throws if the value is not an array, and at() throws if a field is missing;
  // LoadPlaylists catches both. One malformed entry therefore discards both playlists, while a
  // clip that fails to load costs only its own track.
  for (const nlohmann::json& entry : list.get<std::vector<nlohmann::json>>()) {
    MusicData track{entry.at("name").get<std::string>(), nullptr};
    track.audioClip =
        platform::Service<platform::AudioSystem>().LoadClip(entry.at("file").get<std::string>());
    if (track.audioClip)
      playlist.push_back(std::move(track));
    else
      platform::Log::Warning("Music track \"{}\" left out of the playlist", track.name);
  }
  return playlist;
}

}  // namespace

void MusicDataManager::Awake() {
  SetInstance();
  if (!playlistsFile.empty()) LoadPlaylists(playlistsFile);
  SetCurrentMusicDataArray();
}

void MusicDataManager::SetCurrentMusicDataArray() {
  // Copies the whole list, so a later change of homeSceneMusic or a reload takes effect only after
  // another call.
  currentMusicData = homeSceneMusic == HomeSceneMusic::AllMusic ? allMusicData : homeMusicData;
}

bool MusicDataManager::LoadPlaylists(const std::string& path) {
  allMusicData.clear();
  homeMusicData.clear();
  // Joining with an absolute path yields that path alone, which is how playlistsFile can take
  // either form.
  const std::filesystem::path file = std::filesystem::path(platform::Application::ContentPath()) / path;
  const platform::Result<std::string> text = platform::Storage::ReadFile(file, kMaxPlaylistBytes);
  if (!text) {
    platform::Log::Error("Playlists {} not read: {}; no music", file.string(), text.Error());
    return false;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(*text);
    allMusicData = ReadPlaylist(root.at("allMusic"));
    homeMusicData = ReadPlaylist(root.at("homeMusic"));
    return true;
  } catch (const nlohmann::json::exception& error) {
    // allMusic may already be filled when homeMusic turns out to be malformed, so both are cleared
    // to keep a failed load from leaving one list behind.
    allMusicData.clear();
    homeMusicData.clear();
    platform::Log::Error("Playlists {} are damaged: {}; no music", file.string(), error.what());
    return false;
  }
}

}  // namespace TeamplateGame
