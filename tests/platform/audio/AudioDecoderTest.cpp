// Decoding WAV and Ogg Vorbis files the tests write, and refusing damaged ones with clear errors.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioDecoder.h"
#include "support/AudioTestUtil.h"

namespace platform {
namespace {

using namespace audiotest;

// Files go into the test build folder under fixed names, so a test that loops over cases
// overwrites its own file each time.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(TIDECROSS_TEST_BINARY_DIR) / name).string();
}

// Ogg Vorbis bytes of interleaved samples, made with libvorbisenc.
std::string EncodeOgg(const std::vector<float>& interleaved, int channels, int rate) {
  // The libvorbis objects build on each other: the info configures the encoder state, and the
  // state serves the block. They are set up in that order and cleared in reverse at the end.
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, channels, rate, 0.6f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::string out;
  ogg_page page;
  // Without force, pages come out as libogg considers them full. With force, whatever is waiting
  // is written even if the page is short.
  auto flushPages = [&](bool force) {
    while (force ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.append(reinterpret_cast<char*>(page.header), page.header_len);
      out.append(reinterpret_cast<char*>(page.body), page.body_len);
    }
  };
  ogg_packet header, headerComment, headerCode;
  // A Vorbis stream must begin with these three header packets in this order. The forced flush
  // after them makes the audio start on a new page, as the format requires.
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  flushPages(true);
  const int64_t frames = static_cast<int64_t>(interleaved.size()) / channels;
  for (int64_t at = 0;; at += 1024) {
    // Frames go in by blocks of 1024. For 20000 frames that is 19 full blocks, then 544, and then
    // a round where the difference is negative and max turns it into 0.
    const int n = static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(1024, frames - at)));
    if (n > 0) {
      // The encoder wants one array per channel, so the interleaved samples are split here.
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(at + i) * channels + c];
      }
    }
    // Writing 0 frames marks the end of the stream. It lets the encoder release its last blocks
    // and record the exact length, which the round trip test relies on.
    vorbis_analysis_wrote(&dsp, n > 0 ? n : 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        flushPages(false);
      }
    }
    // The loop ends after the drain above and not before it, because the zero write is what frees
    // the final packets.
    if (n <= 0) break;
  }
  flushPages(true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

TEST(AudioDecoderTest, WavRoundTripsInBothSampleFormats) {
  struct Case {
    WavSampleFormat format;
    int channels;
    float tolerance;
  };
  // Float samples must come back unchanged, while 16-bit samples may be off by one step, 1/32767.
  const Case cases[] = {{WavSampleFormat::Float32, 2, 0.0f}, {WavSampleFormat::Pcm16, 1, 1.0f / 32767.0f}};
  for (const Case& c : cases) {
    std::vector<float> samples = Sine(440.0, 4000 * c.channels, 0.7f);
    const std::string path = TempPath("roundtrip.wav");
    const Result<void> written = WriteWav(path, samples.data(), 4000, c.channels, 22050, c.format);
    ASSERT_TRUE(written) << written.Error();
    const auto loaded = AudioDecoder::Load(path);
    ASSERT_TRUE(loaded) << loaded.Error();
    // The clip's name is the file name without folder and extension.
    EXPECT_EQ(loaded.Value()->Name(), "roundtrip");
    EXPECT_EQ(loaded.Value()->Channels(), c.channels);
    EXPECT_EQ(loaded.Value()->Frequency(), 22050);
    EXPECT_EQ(loaded.Value()->Samples(), 4000);
    ASSERT_EQ(loaded.Value()->Data().size(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
      ASSERT_NEAR(loaded.Value()->Data()[i], samples[i], c.tolerance) << i;
  }
}

// A hand-made WAV header around raw sample bytes.
std::string WavBytes(uint16_t tag, uint16_t channels, uint16_t bits, const std::string& data,
                     int extraChunkBytes = 0) {
  // RIFF numbers are little-endian, so 8000, or 0x1F40, becomes the bytes 40 1F 00 00.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The sample rate is fixed at 8000. Byte rate and frame size follow from it: mono with 16 bits
  // gives 16000 and 2.
  std::string fmt = u16(tag) + u16(channels) + u32(8000) + u32(8000u * channels * bits / 8) +
                    u16(static_cast<uint16_t>(channels * bits / 8)) + u16(bits);
  std::string body = "WAVE";
  // Chunks start at even offsets, so an odd chunk gets a padding byte that its size field leaves
  // out: for 3 bytes, 3 is declared and 4 are written.
  if (extraChunkBytes)
    body += "LIST" + u32(static_cast<uint32_t>(extraChunkBytes)) +
            std::string(extraChunkBytes + (extraChunkBytes & 1), 'x');
  // Without the extra chunk, the format chunk starts at byte 12, the data chunk at 36 and the
  // samples at 44. The damage test cuts at these offsets.
  body += "fmt " + u32(16) + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

TEST(AudioDecoderTest, WavIntegerWidthsDecodeToTheRightLevels) {
  struct Case {
    uint16_t bits;
    std::string data;
    float expected[2];
  };
  // WAV stores 8-bit samples unsigned around 128, so 0xC0 is (192 - 128) / 128 = 0.5 and 0x40 is
  // -0.5. The wider formats are signed with the low byte first: 0x4000 is 16384 / 32768 = 0.5, and
  // 0xC000 is -0.5.
  const Case cases[] = {
      {8, std::string{char(0xC0), char(0x40)}, {0.5f, -0.5f}},
      {16, std::string{char(0x00), char(0x40), char(0x00), char(0xC0)}, {0.5f, -0.5f}},
      {24, std::string{char(0), char(0), char(0x40), char(0), char(0), char(0xC0)}, {0.5f, -0.5f}},
      {32,
       std::string{char(0), char(0), char(0), char(0x40), char(0), char(0), char(0), char(0xC0)},
       {0.5f, -0.5f}},
  };
  for (const Case& c : cases) {
    // An odd-sized chunk before the format checks that padding is honoured.
    const auto loaded = AudioDecoder::DecodeWav(WavBytes(1, 1, c.bits, c.data, 3), "w");
    ASSERT_TRUE(loaded) << c.bits << ": " << loaded.Error();
    ASSERT_EQ(loaded.Value()->Samples(), 2);
    EXPECT_FLOAT_EQ(loaded.Value()->Data()[0], c.expected[0]) << c.bits;
    EXPECT_FLOAT_EQ(loaded.Value()->Data()[1], c.expected[1]) << c.bits;
  }
}

TEST(AudioDecoderTest, DamagedWavFilesGiveClearErrors) {
  const std::string good = WavBytes(1, 1, 16, std::string(200, '\0'));
  struct Case {
    std::string bytes;
    const char* error;
  };
  // Cutting 50 of the 200 sample bytes leaves the declared size as it was, hence 200 declared and
  // 150 present in the message.
  std::string truncated = good.substr(0, good.size() - 50);
  // The cut at 30 leaves 10 of the 16 format bytes. Joining bytes 0 to 11 with those from 36 on
  // removes the format chunk, and the cut at 36 ends just before the data chunk.
  const Case cases[] = {
      {"", "not a RIFF WAVE file"},
      {"RIFF\x10\0\0\0AVIX", "not a RIFF WAVE file"},
      {truncated, "data is truncated (200 bytes declared, 150 present)"},
      {good.substr(0, 30), "format chunk is truncated"},
      {WavBytes(1, 6, 16, std::string(24, '\0')), "6 channels (only mono and stereo are supported)"},
      {WavBytes(2, 1, 4, std::string(8, '\0')), "sample format 2 with 4 bits is not supported"},
      {good.substr(0, 12) + good.substr(36), "data comes before the format chunk"},
      {good.substr(0, 36), "has no data chunk"},
  };
  for (const Case& c : cases) {
    const auto result = AudioDecoder::DecodeWav(c.bytes, "broken");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error(), std::string("WAV \"broken\": ") + c.error);
  }
}

TEST(AudioDecoderTest, OggRoundTripKeepsLengthPitchAndLevel) {
  for (int channels : {1, 2}) {
    std::vector<float> samples(static_cast<size_t>(44100) * channels);
    for (int i = 0; i < 44100; ++i) {
      // The second channel has twice the pitch, 1320 Hz against 660 Hz, so swapped or mixed
      // channels would be noticed.
      for (int c = 0; c < channels; ++c)
        samples[i * channels + c] = 0.5f * std::sin(2.0f * 3.14159265f * 660.0f * (c + 1) * i / 44100.0f);
    }
    const std::string path = TempPath("roundtrip.ogg");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before Load opens it.
    std::ofstream(path, std::ios::binary) << EncodeOgg(samples, channels, 44100);
    const auto loaded = AudioDecoder::Load(path);
    ASSERT_TRUE(loaded) << loaded.Error();
    const AudioClip& clip = *loaded.Value();
    EXPECT_EQ(clip.Channels(), channels);
    EXPECT_EQ(clip.Frequency(), 44100);
    EXPECT_EQ(clip.Samples(), 44100) << "Vorbis keeps the exact sample count";
    for (int c = 0; c < channels; ++c) {
      std::vector<float> ch(44100);
      for (int i = 0; i < 44100; ++i) ch[i] = clip.Data()[i * channels + c];
      EXPECT_NEAR(Frequency(ch, 44100, 1000, 43000), 660.0 * (c + 1), 0.5);
      // Vorbis is lossy, so pitch and level are compared instead of single samples. A sine with
      // amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354.
      EXPECT_NEAR(Rms(ch, 1000, 43000), 0.5 / std::sqrt(2.0), 0.01);
    }
  }
}

TEST(AudioDecoderTest, DamagedOggFilesGiveClearErrors) {
  const std::string good = EncodeOgg(Sine(440.0, 20000), 1, 48000);
  std::string corrupted = good;
  // XOR with a nonzero value changes each byte it touches, here one in seven from byte 200 onward,
  // so the checksums of the pages hit no longer match.
  for (size_t i = 200; i < corrupted.size(); i += 7) corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);
  struct Case {
    std::string bytes;
    const char* error;
  };
  // The cut at 80 bytes ends inside the headers, before any audio. The last case starts with the
  // Ogg page mark but has no valid page behind it.
  const Case cases[] = {
      {"OggS", "not an Ogg Vorbis stream"},
      {good.substr(0, 80), ""},
      {corrupted, ""},
      {"OggS" + std::string(5000, '\x11'), "not an Ogg Vorbis stream"},
  };
  for (const Case& c : cases) {
    const auto result = AudioDecoder::DecodeOgg(c.bytes, "broken");
    EXPECT_FALSE(result) << "damaged stream must not pass as a clip";
    // rfind with start 0 can match just at the beginning, so this checks that the message starts
    // with the format and the clip's name.
    EXPECT_EQ(result.Error().rfind("Ogg \"broken\": ", 0), 0u) << result.Error();
    EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
  }
}

TEST(AudioDecoderTest, FilesThatAreNeitherFormatOrMissingAreRefusedByName) {
  // The name ends in .wav but the content is text, so the refusal must come from the bytes and not
  // from the extension.
  const std::string path = TempPath("notes.txt.wav");
  std::ofstream(path) << "just some text";
  EXPECT_EQ(AudioDecoder::Load(path).Error(), path + ": neither a WAV nor an Ogg Vorbis file");
  // Errors from Load begin with the full path, while the decode functions use the name they were
  // given.
  EXPECT_EQ(AudioDecoder::Load(TempPath("missing.ogg")).Error(),
            TempPath("missing.ogg") + ": cannot open the sound file");
}

}  // namespace
}  // namespace platform
