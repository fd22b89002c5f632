#pragma once
// A sound emitter on an object: plays clips into a mixer group, optionally placed in the world.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/SpatialAudio.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
 public:
  TIDECROSS_CLONEABLE(AudioSource)
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  void Clip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  // The group this source plays into (null: straight to the output).
  AudioMixerGroup* OutputAudioMixerGroup() const { return group_; }
  void OutputAudioMixerGroup(AudioMixerGroup* group) { group_ = group; }
  float Volume() const { return volume_; }
  void Volume(float volume);  // 0..1
  float Pitch() const { return pitch_; }
  void Pitch(float pitch);  // playback rate, 0.01..8
  bool Loop() const { return loop_; }
  void Loop(bool loop) { loop_ = loop; }
  // Silences the source without stopping it: the position runs on.
  bool Mute() const { return mute_; }
  void Mute(bool mute) { mute_ = mute; }
  // Plays the clip when the source becomes enabled and active.
  bool PlayOnAwake() const { return playOnAwake_; }
  void PlayOnAwake(bool play) { playOnAwake_ = play; }
  // Spatial settings: blend (0 stereo .. 1 world), stereo pan, distances, rolloff, Doppler.
  const SpatialSettings& Spatial() const { return spatial_; }
  SpatialSettings& Spatial() { return spatial_; }
  float SpatialBlend() const { return spatial_.spatialBlend; }
  void SpatialBlend(float blend) { spatial_.spatialBlend = blend; }
  float PanStereo() const { return spatial_.panStereo; }
  void PanStereo(float pan) { spatial_.panStereo = pan; }

  // Plays the clip from its start (a voice already playing fades out).
  void Play();
  // Plays the clip from its start after `seconds` of sound time.
  void PlayDelayed(float seconds);
  // Plays `clip` once over whatever else plays, at volume × volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Stops every voice of this source, one-shots included, with a short fade.
  void Stop();
  void Pause();
  void UnPause();
  // True while a voice plays (or waits for its delay); false when paused or stopped.
  bool IsPlaying() const;
  // Seconds into the clip of the main voice.
  double Time() const;

  // World velocity measured from the object's motion, for Doppler.
  glm::vec3 Velocity() const { return motion_.velocity; }
  // Called once a frame by the audio system.
  void TrackMotion(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<AudioClip> clip_;
  AudioMixerGroup* group_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  SpatialSettings spatial_;
  MotionTracker motion_;
  bool registered_ = false;
};

}  // namespace platform
