/*
 * Publish overwrites the waiting snapshot, and Pull renders from its own copy, then posts feedback
 * for ReadFeedback to collect.
 */
#include "platform/audio/internal/MixExchange.h"

namespace platform {

MixExchange::MixExchange(int sampleRate)
    : published_(std::make_unique<MixSnapshot>()),
      working_(std::make_unique<MixSnapshot>()),
      renderer_(sampleRate) {}

void MixExchange::Publish(const MixSnapshot& snapshot) {
  std::lock_guard lock(mutex_);
  *published_ = snapshot;
}

void MixExchange::ReadFeedback(MixFeedback& feedback) {
  std::lock_guard lock(mutex_);
  feedback = feedback_;
}

void MixExchange::Pull(float* out, int frames) {
  {
    std::lock_guard lock(mutex_);
    // Only a changed sequence number triggers the copy, so a snapshot published under the same
    // number is not picked up.
    if (published_->sequence != workingSequence_) {
      *working_ = *published_;
      workingSequence_ = working_->sequence;
    }
  }
  // Rendering runs outside the lock, so Publish never waits for a mix.
  renderer_.Render(*working_, out, frames);
  renderer_.WriteFeedback(pending_);
  pending_.consumedSequence = workingSequence_;
  std::lock_guard lock(mutex_);
  feedback_ = pending_;
}

}  // namespace platform
