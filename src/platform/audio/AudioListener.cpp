#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

ListenerPose AudioListener::Pose() const {
  return ListenerPose{transform().Position(), transform().Rotation(), velocity_};
}

void AudioListener::TrackMotion(float deltaSeconds) {
  const glm::vec3 now = transform().Position();
  velocity_ = (tracked_ && deltaSeconds > 0.0f) ? (now - lastPosition_) / deltaSeconds : glm::vec3(0.0f);
  lastPosition_ = now;
  tracked_ = true;
}

void AudioListener::OnEnable() {
  tracked_ = false;
  AudioSystem::Get().AddListener(this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = Engine::Current().FindService<AudioSystem>()) system->RemoveListener(this);
}

}  // namespace platform
