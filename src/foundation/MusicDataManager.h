#pragma once
// Holds the two playlists (all music, home music) and selects the one that plays.
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingleInstance.h"
#include "platform/audio/AudioClip.h"

namespace TeamplateGame {

struct MusicData {
  std::string name;
  std::shared_ptr<platform::AudioClip> audioClip;
};

enum class HomeSceneMusic { AllMusic = 0, HomeSceneMusic = 1 };

class MusicDataManager : public SingleInstance<MusicDataManager> {
 public:
  TIDECROSS_CLONEABLE(MusicDataManager)

  std::vector<MusicData> allMusicData;
  std::vector<MusicData> homeMusicData;
  HomeSceneMusic homeSceneMusic = HomeSceneMusic::AllMusic;
  bool autoNext = false;  // a setting nothing reads
  std::vector<MusicData> currentMusicData;
  // The playlists file read at creation (content path, or absolute); empty: keep the
  // playlists set on the component.
  std::string playlistsFile = "music/playlists.json";

  const std::vector<MusicData>& CurrentMusicData() const { return currentMusicData; }

  // Registers, reads playlistsFile when set, and selects the current playlist.
  void Awake() override;
  // currentMusicData = all music or home music, as homeSceneMusic says.
  void SetCurrentMusicDataArray();
  // Fills both playlists from a file {"allMusic": [{"name", "file"}...], "homeMusic": [...]}
  // whose clips load through the audio system. A track that fails to load is skipped (the
  // loader logs why); a missing or malformed file leaves both empty and logs an error
  // naming it. False in that case.
  bool LoadPlaylists(const std::string& path);
};

}  // namespace TeamplateGame
