/*
 * Mixes a snapshot into interleaved stereo, block by block. A voice slot restarts when its play id
 * changes, pulls source frames straight from the clip, through the sinc kernels or from a stream,
 * and adds them to its bus with ramped gains and a fade. The buses are then folded into bus 0 and
 * the limiter runs last. Positions, fades and bus gains persist between calls, so blocks must be
 * rendered in playback order, and WriteFeedback reports the state they leave behind.
 */
#include "platform/audio/internal/MixRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioStream.h"
#include "platform/audio/internal/SincTable.h"

namespace platform {
namespace {

// Source frame `index` of a clip, wrapping when it loops and silent outside otherwise.
inline const float* FrameAt(const VoiceParams& p, int64_t index) {
  static const float kZero[2] = {0.0f, 0.0f};
  if (index < 0 || index >= p.frames) {
    if (!p.loop || p.frames == 0) return kZero;
    // C++ remainders keep the sign: with 100 frames, index -3 gives -3 and then becomes 97, so a
    // kernel can read back across the loop seam.
    index %= p.frames;
    if (index < 0) index += p.frames;
  }
  return p.samples + index * p.channels;
}

}  // namespace

// At 48000 Hz the fade takes 0.004 * 48000 = 192 frames, so fadeStep_ is 1/192. The buffers get
// their full size here so that mixing need not grow them.
MixRenderer::MixRenderer(int sampleRate)
    : sampleRate_(sampleRate),
      fadeStep_(1.0f / (kFadeSeconds * static_cast<float>(sampleRate))),
      busCoefficient_(1.0f - std::exp(-1.0f / (kBusSmoothingSeconds * static_cast<float>(sampleRate)))),
      limiter_(sampleRate),
      voices_(kMaxVoices),
      busGains_(kMaxBuses, 1.0f),
      buses_(static_cast<size_t>(kMaxBuses) * kBlock * 2, 0.0f),
      scratch_(static_cast<size_t>(kBlock) * 2, 0.0f) {
  SincTable::Get();  // build the kernels here, never on the audio thread
}

void MixRenderer::Render(const MixSnapshot& snapshot, float* out, int frames) {
  while (frames > 0) {
    // No block may exceed kBlock, the capacity of scratch_ and of one bus: 600 frames are mixed as
    // 256, 256 and 88.
    const int n = std::min(frames, kBlock);
    RenderBlock(snapshot, out, n);
    out += 2 * n;
    frames -= n;
    framesRendered_ += n;
  }
}

void MixRenderer::RenderBlock(const MixSnapshot& snapshot, float* out, int frames) {
  const int busCount = std::clamp(snapshot.busCount, 1, kMaxBuses);
  for (int b = busesSeen_; b < busCount; ++b)
    busGains_[b] = snapshot.buses[b].gain;  // new buses start settled
  busesSeen_ = std::max(busesSeen_, busCount);
  std::fill_n(buses_.begin(), static_cast<size_t>(busCount) * kBlock * 2, 0.0f);

  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceParams& params = snapshot.voices[i];
    const int bus = (params.bus >= 0 && params.bus < busCount) ? params.bus : 0;
    MixVoice(voices_[i], params, &buses_[static_cast<size_t>(bus) * kBlock * 2], frames);
  }

  // Children come after their parents, so summing backwards folds every bus into the root.
  for (int b = busCount - 1; b >= 0; --b) {
    const float target = snapshot.buses[b].gain;
    float gain = busGains_[b];
    const float* src = &buses_[static_cast<size_t>(b) * kBlock * 2];
    // Only a lower-numbered parent is mixed into: the backward pass has already read the higher
    // ones, so a sum added there would be lost.
    const int parent = snapshot.buses[b].parent;
    float* dst =
        (b == 0 || parent < 0 || parent >= b) ? nullptr : &buses_[static_cast<size_t>(parent) * kBlock * 2];
    for (int f = 0; f < frames; ++f) {
      if (gain != target) {
        gain += (target - gain) * busCoefficient_;
        // Snapping ends the exponential approach, which might otherwise never land exactly on the
        // target.
        if (std::fabs(target - gain) < 1e-6f) gain = target;
      }
      if (dst) {
        dst[2 * f] += src[2 * f] * gain;
        dst[2 * f + 1] += src[2 * f + 1] * gain;
      } else if (b == 0) {
        out[2 * f] = src[2 * f] * gain;
        out[2 * f + 1] = src[2 * f + 1] * gain;
      }
    }
    busGains_[b] = gain;
  }
  limiter_.Process(out, frames);
}

void MixRenderer::StartVoice(Voice& voice, const VoiceParams& params) {
  voice.playId = params.playId;
  // Stopped before the audio thread ever saw it: it never sounds.
  voice.state = params.stopped ? State::Finished : State::Playing;
  voice.position = params.stream ? 0.0 : params.startFrame;
  voice.delayLeft = params.startDelay;
  voice.gainL = params.gainL;
  voice.gainR = params.gainR;
  // A clip begun from its start is its own fade-in; only a start mid-clip is faded.
  voice.fade = voice.position > 0.0 ? 0.0f : 1.0f;
}

void MixRenderer::MixVoice(Voice& voice, const VoiceParams& params, float* bus, int frames) {
  // Play id 0 marks an empty slot; clearing the voice makes the next nonzero id count as a new
  // start.
  if (params.playId == 0) {
    voice = Voice{};
    return;
  }
  if (params.playId != voice.playId) StartVoice(voice, params);
  if (voice.state != State::Playing) return;

  int offset = 0;
  if (voice.delayLeft > 0) {
    if (params.stopped) {
      voice.state = State::Finished;
      return;
    }
    if (params.paused) return;  // a paused wait does not run down
    if (voice.delayLeft >= frames) {
      voice.delayLeft -= frames;
      return;
    }
    // The wait ends inside this block: with 100 frames left of 256, the first sample lands at
    // frame 100 and 156 remain to fill.
    offset = static_cast<int>(voice.delayLeft);
    voice.delayLeft = 0;
  }

  const bool silencing = params.paused || params.stopped;
  int todo = frames - offset;
  if (silencing) {
    // A paused voice that has faded out returns before Pull, so its position holds and resuming
    // fades in from there.
    if (voice.fade <= 0.0f) {
      if (params.stopped) voice.state = State::Finished;
      return;
    }
    // Pull only as much source as the fade still needs: from fade 0.5 with a step of 1/192 that is
    // about 96 frames.
    todo = std::min(todo, static_cast<int>(std::ceil(voice.fade / fadeStep_)));
  }

  const int channels = params.stream ? 2 : params.channels;
  int done = 0;
  while (done < todo) {
    const float* data = nullptr;
    // Pull may return less than asked, as at a loop seam, so the loop continues until the span is
    // filled; zero means the source has ended.
    const int got = Pull(voice, params, todo - done, data);
    if (got == 0) {
      voice.state = State::Finished;  // the clip's own end: no fade needed
      break;
    }
    Accumulate(voice, params, data, channels, bus + 2 * (offset + done), todo, done, got);
    done += got;
  }
  // Stored only after the loop, because all Accumulate calls for this block must ramp from the
  // same old gains.
  voice.gainL = params.gainL;
  voice.gainR = params.gainR;
  if (params.stopped && voice.fade <= 0.0f) voice.state = State::Finished;
}

// Advances the position by what it returns. `data` may point into scratch_, so it must be used up
// before the next call overwrites it.
int MixRenderer::Pull(Voice& voice, const VoiceParams& params, int frames, const float*& data) {
  if (params.stream) {
    int64_t n = frames;
    if (params.streamFrames >= 0)
      n = std::min<int64_t>(n, params.streamFrames - static_cast<int64_t>(voice.position));
    if (n <= 0) return 0;
    // The stream receives the step as its rate, so position counts rendered frames here, not
    // source frames.
    params.stream->Render(scratch_.data(), static_cast<int>(n), params.step);
    voice.position += static_cast<double>(n);
    data = scratch_.data();
    return static_cast<int>(n);
  }
  if (params.frames <= 0 || !params.samples) return 0;

  if (params.step == 1.0 && voice.position == std::floor(voice.position)) {
    // Exact rate from a whole frame: hand out the clip's own samples, untouched.
    auto index = static_cast<int64_t>(voice.position);
    if (index >= params.frames) {
      if (!params.loop) return 0;
      index %= params.frames;
    }
    // Stops at the clip's end: at index 900 of 1000, a request for 256 returns 100, and a looping
    // clip goes on from 0 in the next call.
    const int n = static_cast<int>(std::min<int64_t>(frames, params.frames - index));
    data = params.samples + index * params.channels;
    index += n;
    if (index >= params.frames && params.loop) index = 0;
    voice.position = static_cast<double>(index);
    return n;
  }

  const SincTable& table = SincTable::Get();
  const float* coefficientsBase = table.Row(SincTable::BandFor(params.step), 0);
  const auto frameCount = static_cast<double>(params.frames);
  float* dst = scratch_.data();
  int n = 0;
  for (; n < frames; ++n) {
    if (voice.position >= frameCount) {
      if (!params.loop) break;
      voice.position = std::fmod(voice.position, frameCount);
    }
    auto index = static_cast<int64_t>(voice.position);  // positions are never negative: truncation is floor
    // Rounds to the nearest kernel phase. Position 10.9996 gives 1024, one past the last row, so
    // it becomes phase 0 of frame 11.
    int phase = static_cast<int>((voice.position - static_cast<double>(index)) * SincTable::kPhases + 0.5);
    if (phase == SincTable::kPhases) {
      phase = 0;
      ++index;
    }
    const float* row = coefficientsBase + static_cast<size_t>(phase) * SincTable::kTaps;
    const int64_t first = index - (SincTable::kHalf - 1);
    float acc0 = 0.0f;
    float acc1 = 0.0f;
    // The kernel covers index-7 to index+8. When all 16 frames lie inside the clip they are read
    // directly; near either end FrameAt wraps or supplies silence tap by tap.
    if (first >= 0 && first + SincTable::kTaps <= params.frames) {
      const float* s = params.samples + first * params.channels;
      if (params.channels == 1) {
        // Four running sums let the compiler keep the taps in vector registers.
        float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < SincTable::kTaps; k += 4) {
          for (int j = 0; j < 4; ++j) sum[j] += row[k + j] * s[k + j];
        }
        acc0 = (sum[0] + sum[1]) + (sum[2] + sum[3]);
      } else {
        float left[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float right[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < SincTable::kTaps; k += 4) {
          for (int j = 0; j < 4; ++j) {
            left[j] += row[k + j] * s[2 * (k + j)];
            right[j] += row[k + j] * s[2 * (k + j) + 1];
          }
        }
        acc0 = (left[0] + left[1]) + (left[2] + left[3]);
        acc1 = (right[0] + right[1]) + (right[2] + right[3]);
      }
    } else {
      for (int k = 0; k < SincTable::kTaps; ++k) {
        const float* s = FrameAt(params, first + k);
        acc0 += row[k] * s[0];
        if (params.channels == 2) acc1 += row[k] * s[1];
      }
    }
    dst[params.channels * n] = acc0;
    if (params.channels == 2) dst[2 * n + 1] = acc1;
    voice.position += params.step;
  }
  data = dst;
  return n;
}

void MixRenderer::Accumulate(Voice& voice, const VoiceParams& params, const float* src, int channels,
                             float* bus, int span, int start, int count) {
  const bool silencing = params.paused || params.stopped;
  const bool steady =
      voice.gainL == params.gainL && voice.gainR == params.gainR && voice.fade >= 1.0f && !silencing;
  if (steady) {
    const float gl = params.gainL;
    const float gr = params.gainR;
    if (channels == 1) {
      for (int f = 0; f < count; ++f) {
        bus[2 * f] += src[f] * gl;
        bus[2 * f + 1] += src[f] * gr;
      }
    } else {
      for (int f = 0; f < count; ++f) {
        bus[2 * f] += src[2 * f] * gl;
        bus[2 * f + 1] += src[2 * f + 1] * gr;
      }
    }
    return;
  }
  // Gains ramp linearly over the block (no zipper when a source moves or its volume changes);
  // the fade runs sample by sample.
  const float dl = (params.gainL - voice.gainL) / static_cast<float>(span);
  const float dr = (params.gainR - voice.gainR) / static_cast<float>(span);
  const float fadeDelta = silencing ? -fadeStep_ : fadeStep_;
  float fade = voice.fade;
  for (int f = 0; f < count; ++f) {
    fade = std::clamp(fade + fadeDelta, 0.0f, 1.0f);
    // Counts from the start of the span, not of this chunk, so the ramp runs on across Pull calls:
    // with span 256 and start 100, the first frame has 101/256 of the change and the span's last
    // frame has all of it.
    const auto j = static_cast<float>(start + f + 1);
    const float gl = (voice.gainL + dl * j) * fade;
    const float gr = (voice.gainR + dr * j) * fade;
    const float l = src[channels * f];
    const float r = channels == 2 ? src[2 * f + 1] : l;
    bus[2 * f] += l * gl;
    bus[2 * f + 1] += r * gr;
  }
  voice.fade = fade;
}

void MixRenderer::WriteFeedback(MixFeedback& feedback) const {
  feedback.framesRendered = framesRendered_;
  for (int i = 0; i < kMaxVoices; ++i) {
    // The play id travels with the position and flag so a reader can tell which sound they belong
    // to.
    feedback.voices[i].playId = voices_[i].playId;
    feedback.voices[i].position = voices_[i].position;
    feedback.voices[i].finished = voices_[i].state == State::Finished;
  }
}

}  // namespace platform
