#pragma once
// Plain data handed from the main thread to the audio thread (and back) by a short copy.
#include <cstdint>

namespace platform {

class AudioStream;

inline constexpr int kMaxVoices = 128;
inline constexpr int kMaxBuses = 32;

// One playing sound as the audio thread needs it. A new playId restarts the voice.
struct VoiceParams {
  uint32_t playId = 0;             // 0: slot unused
  const float* samples = nullptr;  // clip data (interleaved), or null for a stream
  int64_t frames = 0;              // clip frames per channel
  int channels = 1;
  AudioStream* stream = nullptr;
  int64_t streamFrames = -1;  // output frames a stream lasts (negative: endless)
  double step = 1.0;          // source frames per output frame (pitch, clip rate, Doppler)
  float gainL = 1.0f;         // every scalar gain: volume, one-shot scale, mute, distance, pan
  float gainR = 1.0f;
  int bus = 0;              // output bus; 0 is the master
  int64_t startDelay = 0;   // output frames of silence before the first sample
  double startFrame = 0.0;  // where in the clip to begin (not 0: faded in)
  bool loop = false;
  bool paused = false;   // fades out and holds its position
  bool stopped = false;  // fades out and ends
};

// A mixer bus; buses come parents first, bus 0 is the root (parent -1).
struct BusParams {
  int parent = -1;
  float gain = 1.0f;
};

struct MixSnapshot {
  uint64_t sequence = 0;
  int busCount = 1;
  BusParams buses[kMaxBuses];
  VoiceParams voices[kMaxVoices];
};

struct VoiceFeedback {
  uint32_t playId = 0;
  double position = 0.0;  // source frames (clip) or output frames (stream)
  bool finished = false;
};

struct MixFeedback {
  uint64_t consumedSequence = 0;  // newest snapshot the audio thread has taken
  int64_t framesRendered = 0;
  VoiceFeedback voices[kMaxVoices];
};

}  // namespace platform
