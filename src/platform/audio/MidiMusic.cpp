/*
 * Turns a score's timed events into stereo samples by cutting each render request at event
 * boundaries. Streams and offline renders share the same player, so both place notes on the same
 * frames. A stream's synthesizer is borrowed from the shared pool and handed back when the stream
 * dies, while an offline render creates its own.
 */
#include "platform/audio/MidiMusic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/SoundFontSynth.h"
#include "platform/audio/SoundFontSynthPool.h"

namespace platform {
namespace {

// Feeds the score's events to the synthesizer at their exact sample times.
class ScorePlayer {
 public:
  ScorePlayer(const MidiScore& score, SoundFontSynth* synth, int rate)
      : score_(score), synth_(synth), rate_(rate) {}

  // With position 0, 512 frames wanted and the next event at frame 200, this renders 200 frames,
  // sends the event, then renders the other 312. The inner loop has already sent everything due at
  // or before position_, so n is at least 1 and the outer loop advances.
  void Render(float* stereo, int frames) {
    const auto& events = score_.Events();
    while (frames > 0) {
      for (; next_ < events.size() && EventFrame(events[next_]) <= position_; ++next_) {
        if (synth_) synth_->Send(events[next_]);
      }
      int n = frames;
      if (next_ < events.size())
        n = static_cast<int>(std::min<int64_t>(n, EventFrame(events[next_]) - position_));
      if (synth_) {
        synth_->Render(stereo, n);
      } else {
        std::memset(stereo, 0, sizeof(float) * 2 * static_cast<size_t>(n));
      }
      stereo += 2 * n;
      frames -= n;
      position_ += n;
    }
  }

 private:
  // Rounds from the absolute time, so rounding errors do not add up over a long score.
  int64_t EventFrame(const MidiEvent& e) const { return std::llround(e.time * rate_); }

  const MidiScore& score_;
  SoundFontSynth* synth_;
  int rate_;
  size_t next_ = 0;
  int64_t position_ = 0;
};

class MidiStream : public AudioStream {
 public:
  MidiStream(std::shared_ptr<const MidiScore> score, std::shared_ptr<SoundFontSynth> synth, int rate)
      : score_(std::move(score)), synth_(std::move(synth)), player_(*score_, synth_.get(), rate) {}
  // Runs on the main thread once the audio thread has let go of the stream.
  ~MidiStream() override { SoundFontSynthPool::Shared()->Release(std::move(synth_)); }

  void Render(float* stereo, int frames, double) override { player_.Render(stereo, frames); }

 private:
  // Must stay declared before player_, which is built from a reference to the score and the raw
  // synth pointer.
  std::shared_ptr<const MidiScore> score_;
  std::shared_ptr<SoundFontSynth> synth_;
  ScorePlayer player_;
};

}  // namespace

std::shared_ptr<AudioClip> MidiMusic::MakeClip(std::shared_ptr<const MidiScore> score,
                                               std::string soundFontPath) {
  // Length and name are read before the lambda's capture moves the score away.
  const double length = score->Duration() + kTailSeconds;
  std::string name = score->Name();
  return AudioClip::FromStream(std::move(name), length,
                               [score = std::move(score), path = std::move(soundFontPath)](int rate) {
                                 std::shared_ptr<SoundFontSynth> synth;
                                 if (!path.empty())
                                   synth = SoundFontSynthPool::Shared()->Acquire(path, rate).ValueOr(nullptr);
                                 // Copies the captured score, so the factory can be called again
                                 // for another stream.
                                 return std::make_unique<MidiStream>(score, std::move(synth), rate);
                               });
}

Result<std::shared_ptr<AudioClip>> MidiMusic::Render(const MidiScore& score, const std::string& soundFontPath,
                                                     int sampleRate) {
  auto synth = SoundFontSynth::Create(soundFontPath, sampleRate);
  if (!synth) return Fail(synth.Error());
  const auto frames = static_cast<size_t>(std::llround((score.Duration() + kTailSeconds) * sampleRate));
  std::vector<float> out(frames * 2, 0.0f);
  ScorePlayer player(score, synth->get(), sampleRate);
  player.Render(out.data(), static_cast<int>(frames));
  return AudioClip::FromSamples(score.Name(), std::move(out), 2, sampleRate);
}

}  // namespace platform
