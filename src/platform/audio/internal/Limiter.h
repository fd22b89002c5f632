#pragma once
// Master peak limiter: bit-transparent while the signal stays below the threshold.

namespace platform {

class Limiter {
 public:
  // threshold is linear full-scale (0.891 is -1 dBFS); the gain recovers at releaseDbPerSecond and
  // reaches exactly 1 again, so the path turns bit-exact once the loud part has passed.
  Limiter(int sampleRate, float threshold = 0.891f, float releaseDbPerSecond = 40.0f);
  // Processes interleaved stereo in place.
  void Process(float* stereo, int frames);
  float Threshold() const { return threshold_; }
  // Current gain reduction (1: none).
  float Gain() const { return gain_; }

 private:
  float threshold_;
  float release_;
  float gain_ = 1.0f;
};

}  // namespace platform
