#pragma once
// Plays the current playlist on the audio source of its own object, routed to "Music":
// the first track once at half volume, each later one at full volume, the next one as
// soon as the source falls silent, wrapping at the end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingleInstance.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace TeamplateGame {

class MusicPlayController : public SingleInstance<MusicPlayController> {
 public:
  TIDECROSS_CLONEABLE(MusicPlayController)

  platform::Ref<platform::AudioSource> audioSource;
  // The playable clips of the current playlist, copied at the first frame.
  std::vector<std::shared_ptr<platform::AudioClip>> musicClip;
  // The playing position: the track is index modulo the number of tracks.
  int32_t index = 0;

  int32_t LengthAary() const { return static_cast<int32_t>(musicClip.size()); }

  // Registers and takes (or adds) the audio source of its object.
  void Awake() override;
  // Copies the current playlist and starts its track `index` at half volume. A playlist
  // with no playable track logs once and plays nothing.
  void Start() override;
  // When the source has fallen silent (a muted source is still playing), the next track.
  void Update() override;

  // Stops and plays the next track, wrapping after the last.
  void NextPlayShely();
  // Stops and plays the track before, wrapping from the first to the last.
  void PreviousPlayShely();
  // Stops and plays track i; an index outside the playlist is refused (logged).
  void SelectShely(int32_t i);
  // Mutes or unmutes; the position runs on either way.
  void MusicOff(bool muteStatus);
  // The name of entry `index` of the playlist; empty (logged) outside it.
  std::string GetNameShely(int32_t i) const;

 private:
  bool InPlaylist(int32_t i, const char* operation) const;
  void PlayTrack(int32_t track, float volumeScale);

  std::vector<std::string> names_;  // parallel to musicClip
};

}  // namespace TeamplateGame
