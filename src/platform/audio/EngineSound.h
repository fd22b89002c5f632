#pragma once
// A vehicle's engine and tyre sounds: two looping streamed voices on this object that follow the
// rpm, load and slip a vehicle publishes each frame through SetInput.
#include <memory>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/EngineSoundInput.h"
#include "platform/audio/EngineSynth.h"
#include "platform/audio/TyreSynth.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

class AudioSource;

class EngineSound : public Component {
 public:
  TIDECROSS_CLONEABLE(EngineSound)
  EngineSound() = default;
  EngineSound(const EngineSound& other);

  // The latest vehicle readings; call once a frame (or let FollowVehicle do it).
  void SetInput(const EngineSoundInput& input);
  // Reads the readings every frame from the first `Vehicle` component on this object or above it:
  // any component whose SoundState() has rpm, maxRpm, load, gear, slip and shifting. A template,
  // so the audio module needs no link to the vehicle's; clones keep following their own car.
  template <class Vehicle>
  void FollowVehicle() {
    feed_ = [](EngineSound& self) {
      const Vehicle* vehicle = self.gameObject().template GetComponentInParent<Vehicle>();
      if (!vehicle) return;
      const auto& s = vehicle->SoundState();
      self.SetInput(EngineSoundInput{s.rpm, s.maxRpm, s.load, s.gear, s.slip, s.shifting});
    };
  }
  const EngineSoundInput& Input() const { return input_; }

  EngineCharacter& Character() { return character_; }
  // The group both sounds play into (usually "SFX"); applied when the sources are made.
  void OutputAudioMixerGroup(AudioMixerGroup* group);
  // 0 heard as plain stereo (the player's own car), 1 placed in the world (other cars).
  void SpatialBlend(float blend);
  float Volume() const { return volume_; }
  void Volume(float volume);

  AudioSource* EngineSource() const { return engine_; }
  AudioSource* TyreSource() const { return tyres_; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  static constexpr const char* kEngineClipName = "EngineSound.engine";
  static constexpr const char* kTyreClipName = "EngineSound.tyres";

 private:
  AudioSource* FindOrAddSource(const char* clipName);
  void Apply();

  void (*feed_)(EngineSound&) = nullptr;
  EngineSoundInput input_;
  EngineCharacter character_;
  std::shared_ptr<EngineSoundControls> controls_ = std::make_shared<EngineSoundControls>();
  AudioMixerGroup* group_ = nullptr;
  float spatialBlend_ = 0.0f;
  float volume_ = 1.0f;
  AudioSource* engine_ = nullptr;
  AudioSource* tyres_ = nullptr;
};

}  // namespace platform
