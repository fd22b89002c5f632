#include "platform/audio/EngineSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace platform {

EngineSound::EngineSound(const EngineSound& other)
    : Component(other),
      findVehicle_(other.findVehicle_),
      readVehicle_(other.readVehicle_),
      input_(other.input_),
      character_(other.character_),
      group_(other.group_),
      spatialBlend_(other.spatialBlend_),
      volume_(other.volume_) {}  // a clone gets controls and sources of its own

AudioSource* EngineSound::EngineSource() const { return engine_.Get(); }
AudioSource* EngineSound::TyreSource() const { return tyres_.Get(); }

void EngineSound::SetInput(const EngineSoundInput& input) {
  input_ = input;
  controls_->Set(input);
}

void EngineSound::OutputAudioMixerGroup(AudioMixerGroup* group) {
  group_ = group;
  Apply();
}

void EngineSound::SpatialBlend(float blend) {
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
  Apply();
}

void EngineSound::Volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Apply();
}

AudioSource* EngineSound::FindOrAddSource(const char* clipName) {
  // A cloned car already carries the original's sources: take those over instead of adding more.
  for (AudioSource* s : gameObject().GetComponents<AudioSource>()) {
    if (s->Clip() && s->Clip()->Name() == clipName) return s;
  }
  return gameObject().AddComponent<AudioSource>();
}

void EngineSound::Awake() {
  controls_->Set(input_);
  AudioSource* engine = FindOrAddSource(kEngineClipName);
  AudioSource* tyres = FindOrAddSource(kTyreClipName);
  engine_ = engine;
  tyres_ = tyres;
  const auto controls = controls_;
  const EngineCharacter character = character_;
  engine->Clip(AudioClip::FromStream(kEngineClipName, -1.0, [controls, character](int rate) {
    return std::make_unique<EngineSynth>(controls, character, rate);
  }));
  tyres->Clip(AudioClip::FromStream(kTyreClipName, -1.0, [controls, seed = character.seed](int rate) {
    return std::make_unique<TyreSynth>(controls, rate, seed);
  }));
  for (AudioSource* s : {engine, tyres}) {
    s->Loop(true);
    s->PlayOnAwake(true);
  }
  Apply();
}

void EngineSound::OnEnable() {
  // Sources added during Awake were enabled before they had their clips (and a clone's may have
  // started the original's): (re)start them on this car's own streams.
  for (AudioSource* s : {engine_.Get(), tyres_.Get()}) {
    if (s && s->IsActiveAndEnabled()) s->Play();
  }
}

void EngineSound::LateUpdate() {
  if (!findVehicle_) return;
  Component* vehicle = vehicle_.Get();
  if (!vehicle) vehicle_ = vehicle = findVehicle_(gameObject());
  if (vehicle) SetInput(readVehicle_(*vehicle));
}

void EngineSound::Apply() {
  for (AudioSource* s : {engine_.Get(), tyres_.Get()}) {
    if (!s) continue;
    s->OutputAudioMixerGroup(group_);
    s->SpatialBlend(spatialBlend_);
    s->Volume(volume_);
    s->Spatial().minDistance = 3.0f;  // a car's size: full level within a few metres
  }
}

}  // namespace platform
