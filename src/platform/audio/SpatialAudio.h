#pragma once
// Where a sound sits for the listener: distance attenuation, stereo position and Doppler shift.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

enum class AudioRolloffMode { Logarithmic, Linear };

struct SpatialSettings {
  float spatialBlend = 0.0f;   // 0: plain stereo (panStereo only), 1: fully placed in the world
  float panStereo = 0.0f;      // -1 left .. 1 right
  float minDistance = 1.0f;    // full volume inside this distance
  float maxDistance = 500.0f;  // attenuation stops (logarithmic) or reaches silence (linear) here
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
  float dopplerLevel = 1.0f;
};

struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};
};

struct SpatialResult {
  float gainL = 1.0f;
  float gainR = 1.0f;
  float pitch = 1.0f;  // Doppler factor
};

// Velocity of a moving emitter or listener, measured from its position frame by frame.
struct MotionTracker {
  glm::vec3 last{0.0f};
  glm::vec3 velocity{0.0f};
  bool tracked = false;
  void Track(glm::vec3 now, float deltaSeconds) {
    velocity = (tracked && deltaSeconds > 0.0f) ? (now - last) / deltaSeconds : glm::vec3(0.0f);
    last = now;
    tracked = true;
  }
  // After a teleport or a re-enable: the next frame measures no speed.
  void Reset() { tracked = false, velocity = glm::vec3(0.0f); }
};

namespace SpatialAudio {

inline constexpr float kSpeedOfSound = 343.0f;

// Distance attenuation alone (1 inside minDistance).
float Attenuation(const SpatialSettings& s, float distance);
// Gains and Doppler for a source at `position` moving at `velocity`. Centred sounds keep a gain
// of exactly 1 on both sides, so an unplaced sound stays bit-exact.
SpatialResult Compute(const SpatialSettings& s, glm::vec3 position, glm::vec3 velocity,
                      const ListenerPose& listener);

}  // namespace SpatialAudio

}  // namespace platform
