/*
 * Turns WAV and Ogg Vorbis bytes into in-memory clips of interleaved floats, and writes floats
 * back out as WAV. Load reads a whole file and picks the decoder from its first four bytes.
 * DecodeWav walks the chunks itself, checks the format once through FormatError and then converts
 * sample by sample, while DecodeOgg lets libvorbisfile pull from memory through three callbacks.
 * Both hand their samples to AudioClip::FromSamples, and failures name the clip or path concerned.
 */
#include "platform/audio/AudioDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {
namespace {

uint32_t ReadU32(const unsigned char* p) {
  // The top byte is widened to unsigned before the shift, since a value of 128 or more would not
  // fit a signed int shifted by 24.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct WavFormat {
  uint16_t tag = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// Expects a format that FormatError has accepted and enough bytes at p for one sample. Integer
// samples are divided by half their range, so they land in -1 up to just under 1.
float SampleAt(const unsigned char* p, const WavFormat& f) {
  switch (f.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
      int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      // Extends the sign of a 24-bit value: 0xFFFFFF is 16777215, and subtracting 16777216 gives
      // -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    case 32: {
      const uint32_t u = ReadU32(p);
      if (f.tag == 3) {
        float v = 0.0f;
        std::memcpy(&v, &u, sizeof v);
        return v;
      }
      // Divides in double, which holds any 32-bit integer exactly, and rounds to float just once.
      return static_cast<float>(static_cast<double>(static_cast<int32_t>(u)) / 2147483648.0);
    }
    default: {  // 64-bit float
      double v = 0.0;
      std::memcpy(&v, p, sizeof v);
      return static_cast<float>(v);
    }
  }
}

// An empty result means the format is usable. Passing also guarantees one or two channels and at
// least 8 bits, so the frame size DecodeWav divides by is never zero.
std::string FormatError(const WavFormat& f) {
  if (f.channels != 1 && f.channels != 2) {
    return std::to_string(f.channels) + " channels (only mono and stereo are supported)";
  }
  // The rate was read as unsigned and cast to int, so a header value of 2^31 or more arrives
  // negative and is caught here too.
  if (f.rate <= 0 || f.rate > 384000) return "sample rate " + std::to_string(f.rate) + " Hz is not usable";
  const bool pcm = f.tag == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  const bool flt = f.tag == 3 && (f.bits == 32 || f.bits == 64);
  if (!pcm && !flt)
    return "sample format " + std::to_string(f.tag) + " with " + std::to_string(f.bits) +
           " bits is not supported";
  return {};
}

// libvorbisfile reads through these from a buffer in memory.
struct MemoryReader {
  std::string_view bytes;
  // Stays within 0 and bytes.size(): reads are cut to what is left and seeks outside are refused,
  // so the subtraction in ReadMemory cannot wrap.
  size_t at = 0;
};

size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  const size_t want = size * count;
  const size_t n = std::min(want, r->bytes.size() - r->at);
  std::memcpy(dst, r->bytes.data() + r->at, n);
  r->at += n;
  // Counts whole items, as fread does; 0 tells the library that the data has ended.
  return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r->at);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r->bytes.size());
  const ogg_int64_t to = base + offset;
  // Seeking exactly to the end is allowed, because the library does that to learn the length.
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->at = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }

std::string VorbisError(int code) {
  switch (code) {
    case OV_ENOTVORBIS:
      return "not an Ogg Vorbis stream";
    case OV_EBADHEADER:
      return "damaged Vorbis header";
    case OV_EVERSION:
      return "unsupported Vorbis version";
    case OV_EREAD:
      return "read error";
    case OV_EFAULT:
      return "decoder fault";
    case OV_HOLE:
      return "damaged or missing data in the stream";
    case OV_EBADLINK:
      return "damaged link in the stream";
    default:
      return "Vorbis error " + std::to_string(code);
  }
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioDecoder::DecodeWav(std::string_view bytes, std::string name) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::string where = "WAV \"" + name + "\": ";
  if (bytes.size() < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    return Fail(where + "not a RIFF WAVE file");
  }
  WavFormat format;
  bool haveFormat = false;
  size_t at = 12;
  // Each pass needs a full 8-byte chunk header. Chunks other than format and data are skipped by
  // their declared size.
  while (at + 8 <= bytes.size()) {
    const uint32_t size = ReadU32(p + at + 4);
    const size_t body = at + 8;
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (size < 16 || body + size > bytes.size()) return Fail(where + "format chunk is truncated");
      format.tag = ReadU16(p + body);
      format.channels = ReadU16(p + body + 2);
      format.rate = static_cast<int>(ReadU32(p + body + 4));
      format.bits = ReadU16(p + body + 14);
      // The sub-format's first two bytes sit at offset 24, hence the minimum size of 26.
      if (format.tag == 0xFFFE && size >= 26) format.tag = ReadU16(p + body + 24);  // extensible: sub-format
      if (std::string why = FormatError(format); !why.empty()) return Fail(where + why);
      haveFormat = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      // The sample width and channel count must be known before the bytes can be cut into frames.
      if (!haveFormat) return Fail(where + "data comes before the format chunk");
      size_t length = size;
      // Streaming writers leave the size open; take everything that follows.
      if (size == 0 || size == 0xFFFFFFFFu) length = bytes.size() - body;
      if (body + length > bytes.size()) {
        return Fail(where + "data is truncated (" + std::to_string(size) + " bytes declared, " +
                    std::to_string(bytes.size() - body) + " present)");
      }
      // For 16-bit stereo a frame is 4 bytes, so 10 bytes of data yield 2 frames and the last 2
      // bytes are ignored.
      const size_t frameBytes = static_cast<size_t>(format.bits / 8) * format.channels;
      const size_t frames = length / frameBytes;
      std::vector<float> samples(frames * format.channels, 0.0f);
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = SampleAt(p + body + i * (format.bits / 8), format);
      // The first data chunk ends the walk; whatever follows it is not read.
      return AudioClip::FromSamples(std::move(name), std::move(samples), format.channels, format.rate);
    }
    // A chunk of 5 bytes is followed by one pad byte, so the next header starts 6 bytes after the
    // body.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return Fail(where + (haveFormat ? "has no data chunk" : "has no format chunk"));
}

Result<std::shared_ptr<AudioClip>> AudioDecoder::DecodeOgg(std::string_view bytes, std::string name) {
  const std::string where = "Ogg \"" + name + "\": ";
  MemoryReader reader{bytes, 0};
  // No close callback, because the bytes belong to the caller and there is nothing to release.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File file;
  if (const int rc = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); rc != 0) {
    // A failed open needs no ov_clear, but from here on each way out must call it.
    return Fail(where + VorbisError(rc));
  }
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(info->rate) : 0;
  if (channels != 1 && channels != 2) {
    ov_clear(&file);
    return Fail(where + std::to_string(channels) + " channels (only mono and stereo are supported)");
  }
  std::vector<float> samples;
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  // The total only sizes the reservation; it may be negative when the length is unknown, and the
  // loop reads until the end regardless.
  if (total > 0) samples.reserve(static_cast<size_t>(total) * channels);
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    // Returns frames, not samples, with one array per channel in pcm, so the loop below
    // interleaves them.
    const long n = ov_read_float(&file, &pcm, 4096, &section);
    if (n == 0) break;
    // A gap in the data (OV_HOLE) also lands here and fails the whole decode instead of leaving a
    // skip in the sound.
    if (n < 0) {
      ov_clear(&file);
      return Fail(where + VorbisError(static_cast<int>(n)) + " after " +
                  std::to_string(samples.size() / channels) + " frames");
    }
    // Chained streams may change layout from one link to the next, while a clip has one channel
    // count throughout.
    if (ov_info(&file, section)->channels != channels) {
      ov_clear(&file);
      return Fail(where + "the channel count changes inside the stream");
    }
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c) {
        // Vorbis output barely exceeds full scale; wild values mean the packets were damaged.
        if (!(std::fabs(pcm[c][i]) < 64.0f)) {
          ov_clear(&file);
          return Fail(where + "damaged data (impossible sample values) after " +
                      std::to_string(samples.size() / channels) + " frames");
        }
        samples.push_back(pcm[c][i]);
      }
    }
  }
  ov_clear(&file);
  return AudioClip::FromSamples(std::move(name), std::move(samples), channels, rate);
}

Result<std::shared_ptr<AudioClip>> AudioDecoder::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(path + ": cannot open the sound file");
  std::ostringstream content;
  content << file.rdbuf();
  const std::string bytes = content.str();
  // Without a slash the search gives npos, and adding 1 wraps to 0, which keeps the whole path.
  std::string name = path.substr(path.find_last_of('/') + 1);
  // Only the last extension goes, so "rain.loop.ogg" becomes "rain.loop"; a name whose only dot
  // comes first stays whole.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  if (bytes.compare(0, 4, "RIFF") == 0) return DecodeWav(bytes, std::move(name));
  if (bytes.compare(0, 4, "OggS") == 0) return DecodeOgg(bytes, std::move(name));
  return Fail(path + ": neither a WAV nor an Ogg Vorbis file");
}

// Builds the whole file in memory with a 44-byte header, then writes it in one go. The data size
// field is 32 bits, so the sample bytes plus 36 must fit in that.
Result<void> WriteWav(const std::string& path, const float* interleaved, int64_t frames, int channels,
                      int sampleRate, WavSampleFormat format) {
  const bool pcm = format == WavSampleFormat::Pcm16;
  const int bytesPerSample = pcm ? 2 : 4;
  const auto dataBytes = static_cast<uint32_t>(frames * channels * bytesPerSample);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts everything after this field: 100 stereo Pcm16 frames are 400 data bytes, so 436 is
  // stored.
  PutU32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  PutU32(out, 16);
  // Format tags 1 (integer PCM) and 3 (float) are the two that FormatError accepts.
  PutU16(out, pcm ? 1 : 3);
  PutU16(out, static_cast<uint16_t>(channels));
  PutU32(out, static_cast<uint32_t>(sampleRate));
  PutU32(out, static_cast<uint32_t>(sampleRate * channels * bytesPerSample));
  PutU16(out, static_cast<uint16_t>(channels * bytesPerSample));
  PutU16(out, static_cast<uint16_t>(bytesPerSample * 8));
  out += "data";
  PutU32(out, dataBytes);
  for (int64_t i = 0; i < frames * channels; ++i) {
    // For Pcm16, -1.0 maps to -32768 exactly, while 1.0 would be 32768 and is clamped to 32767.
    if (pcm) {
      // The same scale the decoder divides by, so a round trip is within half a step.
      const long v = std::clamp(std::lrint(interleaved[i] * 32768.0f), -32768L, 32767L);
      PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    } else {
      uint32_t u = 0;
      // Copies the float's bits unchanged, so values beyond full scale survive.
      std::memcpy(&u, &interleaved[i], sizeof u);
      PutU32(out, u);
    }
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  file.close();
  // Checked after close, so a failed open, write or final flush all show up here.
  if (!file) {
    return Fail(path + ": cannot write the WAV file");
  }
  return {};
}

}  // namespace platform
