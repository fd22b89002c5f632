#pragma once
// A sound produced while it plays (music, engine), rendered on the audio thread.

namespace platform {

class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Writes `frames` interleaved stereo frames at the output rate the stream was opened with.
  // rateScale is the voice's pitch times Doppler: a synthesizer scales its frequencies by it,
  // a recording may ignore it. Runs on the audio thread: no allocation, no lock, no log.
  virtual void Render(float* stereoOut, int frames, double rateScale) = 0;
};

}  // namespace platform
