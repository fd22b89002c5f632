#pragma once
// Hands snapshots to the audio thread and feedback back, each by one short copy under a lock.
#include <memory>
#include <mutex>

#include "platform/audio/internal/MixRenderer.h"

namespace platform {

class MixExchange {
 public:
  explicit MixExchange(int sampleRate);

  // Main thread: the voices and buses to play from now on.
  void Publish(const MixSnapshot& snapshot);
  // Main thread: what the audio thread reported after its last block.
  void ReadFeedback(MixFeedback& feedback);
  // Audio thread (or the main thread when no device runs): renders `frames` stereo frames.
  void Pull(float* out, int frames);
  int SampleRate() const { return renderer_.SampleRate(); }

 private:
  std::mutex mutex_;
  std::unique_ptr<MixSnapshot> published_;  // written by the main thread under the lock
  std::unique_ptr<MixSnapshot> working_;    // the audio thread's own copy
  MixFeedback feedback_;                    // written by the audio thread under the lock
  MixFeedback pending_;                     // the audio thread's own
  uint64_t workingSequence_ = 0;
  MixRenderer renderer_;
};

}  // namespace platform
