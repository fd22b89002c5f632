#pragma once
// A keyframed clip from a model: per-node translation, rotation, scale and blend-shape
// weight tracks, addressed by node name so one clip drives any copy of the model.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace platform {

enum class AnimationPath : uint8_t { Translation, Rotation, Scale, Weights };

struct AnimationChannel {
  std::string target;  // node name
  AnimationPath path = AnimationPath::Translation;
  bool step = false;  // hold each key instead of interpolating
  std::vector<float> times;
  std::vector<float> values;  // per key: 3 (T, S), 4 (R as x, y, z, w) or one per blend shape (W)
  int Stride() const;
  // The track at time t (clamped to its keys), written to out (Stride() floats).
  void Sample(float t, float* out) const;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds
  std::vector<AnimationChannel> channels;
};

}  // namespace platform
