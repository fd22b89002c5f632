/*
 * Stores an emitter's settings and turns play, stop and pause requests into calls on AudioSystem,
 * which owns the voices and matches them to a source by pointer. Setters here send nothing: the
 * system reads the values at each update, so a change also reaches sounds already playing.
 * OnEnable has to register the source before its motion is tracked, and OnDisable takes it out
 * again.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

AudioSystem* ExistingSystem() { return FindService<AudioSystem>(); }

}  // namespace

// A copy shares the clip and group, but motion_ and registered_ keep their defaults, because the
// copy joins the system only through its own OnEnable.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      group_(other.group_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      spatial_(other.spatial_) {}

void AudioSource::Volume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Pitch(float pitch) { pitch_ = std::clamp(pitch, 0.01f, 8.0f); }

void AudioSource::Play() {
  if (!clip_) return;
  AudioSystem& system = Service<AudioSystem>();
  // Stop before start: StopVoices matches by source and would otherwise stop the new voice too.
  // One-shots play on.
  system.StopVoices(this, false);
  system.StartVoice(this, clip_, 1.0f, 0.0, false);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!clip_) return;
  AudioSystem& system = Service<AudioSystem>();
  system.StopVoices(this, false);
  system.StartVoice(this, clip_, 1.0f, std::max(0.0f, seconds), false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource on \"{}\": PlayOneShot was given no clip", gameObject().Name());
    return;
  }
  Service<AudioSystem>().StartVoice(this, std::move(clip), std::max(0.0f, volumeScale), 0.0, true);
}

void AudioSource::Stop() {
  if (AudioSystem* system = ExistingSystem()) system->StopVoices(this, true);
}

void AudioSource::Pause() {
  if (AudioSystem* system = ExistingSystem()) system->PauseVoices(this, true);
}

void AudioSource::UnPause() {
  if (AudioSystem* system = ExistingSystem()) system->PauseVoices(this, false);
}

bool AudioSource::IsPlaying() const {
  const AudioSystem* system = ExistingSystem();
  return system && system->IsPlaying(this);
}

double AudioSource::Time() const {
  const AudioSystem* system = ExistingSystem();
  return system ? system->PlaybackTime(this) : 0.0;
}

void AudioSource::TrackMotion(float deltaSeconds) { motion_.Track(transform().Position(), deltaSeconds); }

void AudioSource::OnEnable() {
  motion_.Reset();
  Service<AudioSystem>().AddSource(this);
  registered_ = true;
  // A clip assigned after this point does not start by itself; it needs a call to Play.
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // registered_ turns a second run, such as OnDestroy after OnDisable, into a no-op.
  if (AudioSystem* system = ExistingSystem(); system && registered_) system->RemoveSource(this);
  registered_ = false;
}

void AudioSource::OnDestroy() { OnDisable(); }

}  // namespace platform
