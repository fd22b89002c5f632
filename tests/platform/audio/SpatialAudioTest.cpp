// Placing sounds for the listener: rolloff curves, stereo position and Doppler against hand-worked values.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/SpatialAudio.h"

namespace platform {
namespace {

TEST(SpatialAudioTest, RolloffCurvesMatchTheirFormulas) {
  struct Case {
    AudioRolloffMode mode;
    float distance;
    float gain;
  };
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 0.5f, 1.0f},
      {AudioRolloffMode::Logarithmic, 2.0f, 0.5f},
      {AudioRolloffMode::Logarithmic, 10.0f, 0.1f},
      {AudioRolloffMode::Logarithmic, 400.0f, 0.01f},  // held past 100 m
      {AudioRolloffMode::Linear, 1.0f, 1.0f},
      {AudioRolloffMode::Linear, 50.5f, 0.5f},
      {AudioRolloffMode::Linear, 100.0f, 0.0f},
      {AudioRolloffMode::Linear, 300.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SpatialSettings s;
    s.minDistance = 1.0f;
    s.maxDistance = 100.0f;
    s.rolloff = c.mode;
    EXPECT_NEAR(SpatialAudio::Attenuation(s, c.distance), c.gain, 1e-5f)
        << (c.mode == AudioRolloffMode::Linear ? "linear " : "log ") << c.distance;
  }
}

TEST(SpatialAudioTest, StereoPositionFollowsTheListenersFacing) {
  SpatialSettings s;
  s.spatialBlend = 1.0f;
  s.dopplerLevel = 0.0f;
  ListenerPose ears;
  // Turned 90 degrees to the left, the listener's right is world -Z.
  ListenerPose turned;
  turned.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  struct Case {
    const ListenerPose* listener;
    glm::vec3 at;
    float left, right;
  };
  const float side = std::sqrt(2.0f);
  const Case cases[] = {
      {&ears, {0, 0, -1}, 1.0f, 1.0f},    // straight ahead: unity on both sides
      {&ears, {0, 0, 1}, 1.0f, 1.0f},     // behind: centred too
      {&ears, {1, 0, 0}, 0.0f, side},     // right
      {&ears, {-1, 0, 0}, side, 0.0f},    // left
      {&turned, {0, 0, -1}, 0.0f, side},  // world -Z is now on the right
  };
  for (const Case& c : cases) {
    const SpatialResult r = SpatialAudio::Compute(s, c.at, {}, *c.listener);
    EXPECT_NEAR(r.gainL, c.left, 1e-4f) << c.at.x << "," << c.at.z;
    EXPECT_NEAR(r.gainR, c.right, 1e-4f) << c.at.x << "," << c.at.z;
  }
}

TEST(SpatialAudioTest, PlainStereoIgnoresPositionAndPansByBalance) {
  SpatialSettings s;  // spatial blend 0
  const ListenerPose ears;
  SpatialResult r = SpatialAudio::Compute(s, {40, 0, 0}, {100, 0, 0}, ears);
  EXPECT_EQ(r.gainL, 1.0f);
  EXPECT_EQ(r.gainR, 1.0f);
  EXPECT_EQ(r.pitch, 1.0f);
  s.panStereo = -0.25f;
  r = SpatialAudio::Compute(s, {}, {}, ears);
  EXPECT_EQ(r.gainL, 1.0f);
  EXPECT_FLOAT_EQ(r.gainR, 0.75f);
}

TEST(SpatialAudioTest, DopplerRaisesApproachingAndLowersRecedingSounds) {
  SpatialSettings s;
  s.spatialBlend = 1.0f;
  const float c = SpatialAudio::kSpeedOfSound;
  struct Case {
    glm::vec3 sourceVelocity;
    glm::vec3 listenerVelocity;
    float level;
    float pitch;
  };
  const Case cases[] = {
      {{0, 0, 34.3f}, {}, 1.0f, c / (c - 34.3f)},   // source 10 m ahead coming at 34.3 m/s
      {{0, 0, -34.3f}, {}, 1.0f, c / (c + 34.3f)},  // going away
      {{}, {0, 0, -34.3f}, 1.0f, (c + 34.3f) / c},  // listener driving towards it
      {{0, 0, 34.3f}, {}, 0.5f, c / (c - 17.15f)},  // half the Doppler level
      {{50, 0, 0}, {}, 1.0f, 1.0f},                 // crossing: no speed along the line
      {{0, 0, 5000.0f}, {}, 1.0f, 2.0f},            // a teleport is capped at half the speed of sound
  };
  for (const Case& k : cases) {
    s.dopplerLevel = k.level;
    ListenerPose ears;
    ears.velocity = k.listenerVelocity;
    const SpatialResult r = SpatialAudio::Compute(s, {0, 0, -10}, k.sourceVelocity, ears);
    EXPECT_NEAR(r.pitch, k.pitch, 1e-4f) << k.sourceVelocity.z << " / " << k.listenerVelocity.z;
  }
}

TEST(SpatialAudioTest, MotionTrackerMeasuresSpeedButNotTheFirstFrameOrATeleportAfterReset) {
  MotionTracker m;
  m.Track({0, 0, 0}, 0.02f);
  EXPECT_EQ(m.velocity, glm::vec3(0.0f));
  m.Track({0, 0, -1}, 0.02f);
  EXPECT_FLOAT_EQ(m.velocity.z, -50.0f);
  m.Reset();
  m.Track({100, 0, 0}, 0.02f);
  EXPECT_EQ(m.velocity, glm::vec3(0.0f));
}

}  // namespace
}  // namespace platform
