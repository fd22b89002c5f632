/*
 * Joins the AudioSystem while enabled and offers it a pose made from the transform and the tracked
 * velocity, which TrackMotion must keep fed.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace platform {

ListenerPose AudioListener::Pose() const {
  return ListenerPose{transform().Position(), transform().Rotation(), motion_.velocity};
}

void AudioListener::TrackMotion(float deltaSeconds) { motion_.Track(transform().Position(), deltaSeconds); }

void AudioListener::OnEnable() {
  motion_.Reset();
  Service<AudioSystem>().AddListener(this);
}

void AudioListener::OnDisable() {
  // Looks the system up without requiring it, so disabling still works when there is none.
  if (AudioSystem* system = FindService<AudioSystem>()) system->RemoveListener(this);
}

}  // namespace platform
