#pragma once
// The ears of the scene, usually on the camera: 3D sources are heard from its position and facing.
#include "platform/audio/SpatialAudio.h"
#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {
 public:
  TIDECROSS_CLONEABLE(AudioListener)
  AudioListener() = default;
  AudioListener(const AudioListener& other) : Component(other) {}

  // Position, facing and measured velocity.
  ListenerPose Pose() const;
  void TrackMotion(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  MotionTracker motion_;
};

}  // namespace platform
