#pragma once
// Decoding recorded sounds (WAV, Ogg Vorbis) into clips, and writing WAV files of renders.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/base/Result.h"

namespace platform {

namespace AudioDecoder {

// RIFF WAVE: PCM 8/16/24/32-bit or float 32/64-bit, mono or stereo.
Result<std::shared_ptr<AudioClip>> DecodeWav(std::string_view bytes, std::string name);
// Ogg Vorbis through libvorbisfile, mono or stereo.
Result<std::shared_ptr<AudioClip>> DecodeOgg(std::string_view bytes, std::string name);
// Reads a file and decodes it by its content (not its extension); the clip is named after the file.
Result<std::shared_ptr<AudioClip>> Load(const std::string& path);

}  // namespace AudioDecoder

enum class WavSampleFormat { Pcm16, Float32 };

// Writes interleaved samples as a WAV file.
Result<void> WriteWav(const std::string& path, const float* interleaved, int64_t frames, int channels,
                      int sampleRate, WavSampleFormat format);

}  // namespace platform
