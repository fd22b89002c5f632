#pragma once
// One group of a mixer: a bus with a volume that sources and child groups feed.
#include <string>

namespace platform {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name, float volumeDb)
      : mixer_(mixer), parent_(parent), name_(std::move(name)), volumeDb_(volumeDb) {
    path_ = parent_ ? parent_->path_ + "/" + name_ : name_;
  }

  const std::string& Name() const { return name_; }
  // "Master/SFX": every ancestor's name, root first.
  const std::string& Path() const { return path_; }
  AudioMixerGroup* Parent() const { return parent_; }
  AudioMixer* Mixer() const { return mixer_; }
  // Attenuation in decibels (kSilenceDb and below: silent).
  float VolumeDb() const { return volumeDb_; }
  void VolumeDb(float db) { volumeDb_ = db; }

 private:
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  std::string name_;
  std::string path_;
  float volumeDb_;
};

}  // namespace platform
