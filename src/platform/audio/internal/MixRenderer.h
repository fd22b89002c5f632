#pragma once
// The audio-thread half of the mixer: turns snapshots of voices and buses into stereo output.
#include <cstdint>
#include <vector>

#include "platform/audio/MixSnapshot.h"
#include "platform/audio/internal/Limiter.h"

namespace platform {

class MixRenderer {
 public:
  static constexpr int kBlock = 256;             // frames mixed at a time
  static constexpr float kFadeSeconds = 0.004f;  // anti-click fade when a voice stops or is cut
  static constexpr float kBusSmoothingSeconds = 0.015f;

  explicit MixRenderer(int sampleRate);

  int SampleRate() const { return sampleRate_; }
  // Renders `frames` interleaved stereo frames from `snapshot`; no allocation, no lock.
  void Render(const MixSnapshot& snapshot, float* out, int frames);
  // What each voice slot is doing after the last Render (playId, position, finished).
  void WriteFeedback(MixFeedback& feedback) const;
  const Limiter& MasterLimiter() const { return limiter_; }

 private:
  enum class State { Idle, Playing, Finished };
  struct Voice {
    uint32_t playId = 0;
    State state = State::Idle;
    double position = 0.0;
    int64_t delayLeft = 0;
    float gainL = 0.0f;
    float gainR = 0.0f;
    float fade = 1.0f;
  };

  void RenderBlock(const MixSnapshot& snapshot, float* out, int frames);
  void StartVoice(Voice& voice, const VoiceParams& params);
  void MixVoice(Voice& voice, const VoiceParams& params, float* bus, int frames);
  // Produces up to `frames` source frames into scratch_ (or points at the clip); returns count.
  int Pull(Voice& voice, const VoiceParams& params, int frames, const float*& data);
  void Accumulate(Voice& voice, const VoiceParams& params, const float* src, int channels, float* bus,
                  int frames, int offset, int count);

  int sampleRate_;
  float fadeStep_;
  float busCoefficient_;
  Limiter limiter_;
  std::vector<Voice> voices_;
  std::vector<float> busGains_;
  std::vector<float> buses_;    // kMaxBuses × kBlock stereo
  std::vector<float> scratch_;  // kBlock stereo
  int busesSeen_ = 0;
  int64_t framesRendered_ = 0;
};

}  // namespace platform
