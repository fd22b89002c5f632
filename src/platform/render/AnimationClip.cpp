/*
 * Evaluates a keyframe track at a given time: Stride tells how many floats one key holds, and
 * Sample uses it to find the two neighbouring keys in the flat values array and blend them.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>

namespace platform {

int AnimationChannel::Stride() const {
  if (times.empty()) return 0;
  switch (path) {
    case AnimationPath::Translation:
    case AnimationPath::Scale:
      return 3;
    case AnimationPath::Rotation:
      return 4;
    case AnimationPath::Weights:
      // Weight tracks have no fixed width: 10 keys with 30 values give 3 floats per key.
      return static_cast<int>(values.size() / times.size());
  }
  return 0;
}

void AnimationChannel::Sample(float t, float* out) const {
  const int stride = Stride();
  if (stride == 0) return;
  const size_t keys = times.size();
  size_t next = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  // upper_bound finds the first key after t. With times 0, 1, 2, t = -1 gives 0 and takes the
  // first key, while t = 2 gives 3 and holds the last.
  if (next == 0 || next == keys || step) {
    const size_t key = next == 0 ? 0 : next - 1;
    std::copy_n(values.begin() + static_cast<ptrdiff_t>(key * stride), stride, out);
    return;
  }
  const size_t prev = next - 1;
  const float span = times[next] - times[prev];
  const float f = span > 0.0f ? (t - times[prev]) / span : 0.0f;
  const float* a = values.data() + prev * stride;
  const float* b = values.data() + next * stride;
  if (path == AnimationPath::Rotation) {
    const glm::quat qa(a[3], a[0], a[1], a[2]);
    const glm::quat qb(b[3], b[0], b[1], b[2]);
    const glm::quat q = glm::slerp(qa, qb, f);
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
    return;
  }
  for (int i = 0; i < stride; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}

}  // namespace platform
