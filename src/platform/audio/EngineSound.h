#pragma once
// A vehicle's engine and tyre sounds: two looping streamed voices on this object that follow the
// rpm, load, gear and slip the vehicle exposes, read here each frame.
#include <memory>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/EngineSoundInput.h"
#include "platform/audio/EngineSynth.h"
#include "platform/audio/TyreSynth.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioSource;

class EngineSound : public Component {
 public:
  TIDECROSS_CLONEABLE(EngineSound)
  EngineSound() = default;
  EngineSound(const EngineSound& other);

  // Follows the first `Vehicle` component on this object or above it, reading its
  // `const EngineSoundInput& SoundState()` every frame (the vehicle never pushes). A template,
  // so the audio module needs no link to the vehicle's; a clone finds its own car.
  template <class Vehicle>
  void FollowVehicle() {
    findVehicle_ = [](const GameObject& object) -> Component* {
      return object.GetComponentInParent<Vehicle>();
    };
    readVehicle_ = [](const Component& vehicle) -> const EngineSoundInput& {
      return static_cast<const Vehicle&>(vehicle).SoundState();
    };
    vehicle_ = nullptr;
  }
  // The vehicle followed, or null (none found yet, or it was destroyed).
  Component* FollowedVehicle() const { return vehicle_.Get(); }
  // Sets the readings by hand, for a sound that follows no vehicle (a garage's revving engine).
  void SetInput(const EngineSoundInput& input);
  const EngineSoundInput& Input() const { return input_; }

  EngineCharacter& Character() { return character_; }
  // The group both sounds play into (usually "SFX"); applied when the sources are made.
  void OutputAudioMixerGroup(AudioMixerGroup* group);
  // 0 heard as plain stereo (the player's own car), 1 placed in the world (other cars).
  void SpatialBlend(float blend);
  float Volume() const { return volume_; }
  void Volume(float volume);

  AudioSource* EngineSource() const;
  AudioSource* TyreSource() const;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  static constexpr const char* kEngineClipName = "EngineSound.engine";
  static constexpr const char* kTyreClipName = "EngineSound.tyres";

 private:
  AudioSource* FindOrAddSource(const char* clipName);
  void Apply();

  Component* (*findVehicle_)(const GameObject&) = nullptr;
  const EngineSoundInput& (*readVehicle_)(const Component&) = nullptr;
  Ref<Component> vehicle_;  // a clone starts without, so it finds its own car
  EngineSoundInput input_;
  EngineCharacter character_;
  std::shared_ptr<EngineSoundControls> controls_ = std::make_shared<EngineSoundControls>();
  AudioMixerGroup* group_ = nullptr;
  float spatialBlend_ = 0.0f;
  float volume_ = 1.0f;
  Ref<AudioSource> engine_;  // on this object; another component may destroy them
  Ref<AudioSource> tyres_;
};

}  // namespace platform
