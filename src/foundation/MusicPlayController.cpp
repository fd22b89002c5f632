/*
 * Copies the playable tracks into two parallel lists in Start and keeps a single playing position,
 * index. Update polls the source and moves on once it is silent; the next, previous and select
 * calls change index and then use PlayTrack, which stops the source before playing. Going forward
 * lets index run past the end of the list, since PlayTrack wraps it when it picks the clip. Awake
 * must run before Start, because it sets the audio source.
 */
#include "foundation/MusicPlayController.h"

#include "foundation/GameConstant.h"
#include "foundation/MusicDataManager.h"
#include "foundation/SoundMixerManger.h"
#include "platform/base/Log.h"

namespace TeamplateGame {
namespace {

// The first track starts at half volume, as it always has.
constexpr float kFirstTrackScale = 0.5f;

}  // namespace

void MusicPlayController::Awake() {
  SetInstance();
  audioSource = &SoundMixerManger::SourceFor(gameObject(), GameConstant::MusicSubPAth);
}

void MusicPlayController::Start() {
  musicClip.clear();
  // Both lists are cleared and filled together: GetNameShely checks its range against musicClip
  // but reads names_, so their lengths must match.
  names_.clear();
  if (const MusicDataManager* data = MusicDataManager::Instance()) {
    for (const MusicData& track : data->CurrentMusicData()) {
      if (!track.audioClip) continue;  // a track that failed to load
      musicClip.push_back(track.audioClip);
      names_.push_back(track.name);
    }
  }
  if (musicClip.empty()) {
    platform::Log::Warning("MusicPlayController: the playlist has no playable track; no music");
    return;
  }
  PlayTrack(index, kFirstTrackScale);
}

void MusicPlayController::Update() {
  if (musicClip.empty() || !audioSource) return;
  if (!audioSource->IsPlaying()) NextPlayShely();
}

void MusicPlayController::NextPlayShely() {
  if (musicClip.empty()) return;
  ++index;
  PlayTrack(index, 1.0f);
}

void MusicPlayController::PreviousPlayShely() {
  if (musicClip.empty()) return;
  const int32_t count = LengthAary();
  // Wraps before stepping back, so the result is within the list. With 5 tracks, index 0 gives (0
  // + 4) % 5 = 4, and index 7 gives (2 + 4) % 5 = 1.
  index = (index % count + count - 1) % count;
  PlayTrack(index, 1.0f);
}

void MusicPlayController::SelectShely(int32_t i) {
  // This also refuses every index when the playlist is empty, so PlayTrack is not reached with a
  // count of zero.
  if (!InPlaylist(i, "SelectShely")) return;
  index = i;
  PlayTrack(index, 1.0f);
}

void MusicPlayController::MusicOff(bool muteStatus) {
  if (audioSource) audioSource->Mute(muteStatus);
}

std::string MusicPlayController::GetNameShely(int32_t i) const {
  return InPlaylist(i, "GetNameShely") ? names_[static_cast<std::size_t>(i)] : std::string();
}

bool MusicPlayController::InPlaylist(int32_t i, const char* operation) const {
  if (i >= 0 && i < LengthAary()) return true;
  platform::Log::Warning("MusicPlayController::{}({}): the playlist has {} tracks", operation, i,
                         LengthAary());
  return false;
}

void MusicPlayController::PlayTrack(int32_t track, float volumeScale) {
  if (!audioSource) return;
  audioSource->Stop();
  const int32_t count = LengthAary();
  // Maps any position to a track, negative ones included, as % keeps the sign: with 5 tracks, 7
  // gives 2 and -1 gives (-1 + 5) % 5 = 4. The count must not be zero, which the callers check
  // beforehand.
  audioSource->PlayOneShot(musicClip[static_cast<std::size_t>((track % count + count) % count)], volumeScale);
}

}  // namespace TeamplateGame
