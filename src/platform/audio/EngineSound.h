#pragma once
// A vehicle's engine and tyre sounds: two looping streamed voices on this object that follow the
// rpm, load and slip a vehicle publishes each frame through SetInput.
#include <memory>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/EngineSoundInput.h"
#include "platform/audio/EngineSynth.h"
#include "platform/audio/TyreSynth.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource;

class EngineSound : public Component {
 public:
  TIDECROSS_CLONEABLE(EngineSound)
  EngineSound() = default;
  EngineSound(const EngineSound& other);

  // The latest vehicle readings; call once a frame.
  void SetInput(const EngineSoundInput& input);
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

  static constexpr const char* kEngineClipName = "EngineSound.engine";
  static constexpr const char* kTyreClipName = "EngineSound.tyres";

 private:
  AudioSource* FindOrAddSource(const char* clipName);
  void Apply();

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
