#include "platform/audio/SpatialAudio.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Balance law for the stereo pan: the far side fades, the near side stays at 1.
void Balance(float pan, float& l, float& r) {
  pan = std::clamp(pan, -1.0f, 1.0f);
  l = pan > 0.0f ? 1.0f - pan : 1.0f;
  r = pan < 0.0f ? 1.0f + pan : 1.0f;
}

}  // namespace

float SpatialAudio::Attenuation(const SpatialSettings& s, float distance) {
  const float minD = std::max(s.minDistance, 1e-3f);
  const float maxD = std::max(s.maxDistance, minD);
  if (distance <= minD) return 1.0f;
  if (s.rolloff == AudioRolloffMode::Linear) {
    return maxD > minD ? std::clamp((maxD - distance) / (maxD - minD), 0.0f, 1.0f) : 0.0f;
  }
  // Inverse distance, like sound in open air, held once past the maximum distance.
  return minD / std::min(distance, maxD);
}

SpatialResult SpatialAudio::Compute(const SpatialSettings& s, glm::vec3 position, glm::vec3 velocity,
                                    const ListenerPose& listener) {
  SpatialResult out;
  float l2 = 1.0f;
  float r2 = 1.0f;
  Balance(s.panStereo, l2, r2);
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (blend <= 0.0f) {
    out.gainL = l2;
    out.gainR = r2;
    return out;
  }
  const glm::vec3 toSource = position - listener.position;
  const float distance = glm::length(toSource);
  const float attenuation = Attenuation(s, distance);
  // Constant power across the stereo field, 1 on both sides when straight ahead.
  float pan = 0.0f;
  if (distance > 1e-4f) {
    const glm::vec3 local = glm::inverse(listener.rotation) * toSource;
    pan = std::clamp(local.x / distance, -1.0f, 1.0f);
  }
  const float l3 = std::sqrt(1.0f - pan) * attenuation;
  const float r3 = std::sqrt(1.0f + pan) * attenuation;
  out.gainL = l2 + (l3 - l2) * blend;
  out.gainR = r2 + (r3 - r2) * blend;
  if (distance > 1e-4f && s.dopplerLevel > 0.0f) {
    const glm::vec3 dir = toSource / distance;
    const float c = kSpeedOfSound;
    // Speeds along the line, capped below the speed of sound (a teleport is no sonic boom).
    const float listenerTowards =
        std::clamp(glm::dot(listener.velocity, dir) * s.dopplerLevel, -0.5f * c, 0.5f * c);
    const float sourceAway = std::clamp(glm::dot(velocity, dir) * s.dopplerLevel, -0.5f * c, 0.5f * c);
    const float doppler = (c + listenerTowards) / (c + sourceAway);
    out.pitch = 1.0f + (doppler - 1.0f) * blend;
  }
  return out;
}

}  // namespace platform
