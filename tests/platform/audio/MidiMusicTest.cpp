// MIDI scores: reading files (and refusing damaged ones), and rendering them through FluidSynth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/MidiMusic.h"
#include "platform/audio/MidiScore.h"
#include "platform/audio/SoundFontSynth.h"
#include "support/AudioTestUtil.h"

namespace platform {
namespace {

using namespace audiotest;

// Builds small MIDI files byte by byte, checks how MidiScore parses or refuses them, and then
// renders scores through a SoundFont. Be32, Chunk and Header assemble the file structure, and the
// score builders add track events on top. The music tests compare two routes to sound:
// MidiMusic::Render, which produces a whole clip offline, and MakeClip, whose stream is rendered
// block by block. Both need a SoundFont installed on the machine; without one, Render gives an
// error and the stream gives silence.
std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
// A chunk is a four-character id, the body's length in big-endian order, then the body. Taking the
// length from the body keeps the two consistent, so tests of damaged files cut or alter the result
// afterwards.
std::string Chunk(const char* id, const std::string& body) {
  return std::string(id, 4) + Be32(static_cast<uint32_t>(body.size())) + body;
}
// The body is three 16-bit big-endian numbers. The high bytes of format and track count are fixed
// at 0, so both must stay below 256. The default division of 480 ticks per beat is written as 01
// E0.
std::string Header(int format, int tracks, int division = 480) {
  return Chunk("MThd", {0, char(format), 0, char(tracks), char(division >> 8), char(division & 0xFF)});
}
// The explicit length is needed because the text begins with a zero byte, which would otherwise
// end the string at once. The other event strings here give their length for the same reason.
const std::string kEnd = std::string("\x00\xFF\x2F\x00", 4);

// Two tracks: a tempo map (120 bpm, then 60 bpm from beat 2, at 1 s) and notes using running status.
std::string TwoTrackScore() {
  // Delta times are stored seven bits per byte, with the top bit set on all but the last: 87 40 is
  // 7 * 128 + 64 = 960 ticks, and 83 60 is 3 * 128 + 96 = 480.
  const std::string tempo = std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7)        // 500000 us per beat
                            + std::string("\x87\x40\xFF\x51\x03\x0F\x42\x40", 8)  // at tick 960: 1000000
                            + kEnd;
  const std::string notes = std::string("\x00\xC0\x00", 3)            // program 0
                            + std::string("\x00\x90\x3C\x64", 4)      // note on C4
                            + std::string("\x83\x60\x3C\x00", 4)      // tick 480: off (running status)
                            + std::string("\x87\x40\x40\x50", 4)      // tick 1440: E4 on
                            + std::string("\x83\x60\x80\x40\x00", 5)  // tick 1920: off
                            + kEnd;
  // The unknown chunk sits between the tracks and is not counted in the header's two. A parser has
  // to step over it by its length to reach the notes.
  return Header(1, 2) + Chunk("MTrk", tempo) + Chunk("XFIH", "ignored") + Chunk("MTrk", notes);
}

TEST(MidiScoreTest, ReadsTempoChangesRunningStatusAndTrackOrder) {
  const auto score = MidiScore::Parse(TwoTrackScore(), "two");
  ASSERT_TRUE(score) << score.Error();
  const auto& e = score.Value()->Events();
  // Only the five channel events are listed; the tempo and end-of-track events shape the times but
  // do not appear.
  ASSERT_EQ(e.size(), 5u);
  struct Expected {
    double time;
    uint8_t status, data1, data2;
  };
  // Tick 480 falls at 0.5 s while a beat lasts half a second. The tempo halves at tick 960, which
  // is 1 s, so tick 1440 is one slow beat later at 2 s and tick 1920 at 3 s. A note-on with
  // velocity 0 is kept as it was written.
  const Expected expected[] = {
      {0.0, 0xC0, 0, 0}, {0.0, 0x90, 60, 100}, {0.5, 0x90, 60, 0}, {2.0, 0x90, 64, 80}, {3.0, 0x80, 64, 0}};
  for (size_t i = 0; i < e.size(); ++i) {
    EXPECT_DOUBLE_EQ(e[i].time, expected[i].time) << i;
    EXPECT_EQ(e[i].status, expected[i].status) << i;
    EXPECT_EQ(e[i].data1, expected[i].data1) << i;
    EXPECT_EQ(e[i].data2, expected[i].data2) << i;
  }
  EXPECT_DOUBLE_EQ(score.Value()->Duration(), 3.0);
}

TEST(MidiScoreTest, DamagedFilesGiveClearErrors) {
  const std::string good = TwoTrackScore();
  struct Case {
    std::string bytes;
    const char* error;
  };
  const std::string notes = std::string("\x00\x90\x3C\x64", 4);
  // The byte offsets in the messages count from the start of the file. In the shortened good
  // score, the header takes 14 bytes, the tempo chunk 27 and the unknown chunk 15, so the notes
  // chunk starts at 56 and has 18 of its 24 bytes left. In the cut-off note, 14 + 8 bytes of
  // headers and a one-byte delta put the event at 23.
  const Case cases[] = {
      {"", "not a Standard MIDI File (no MThd header)"},
      {"RIFF....", "not a Standard MIDI File (no MThd header)"},
      {Header(2, 1), "format 2 is not supported (only 0 and 1)"},
      {Header(0, 0), "has no tracks"},
      {Header(0, 1, 0), "time division of zero"},
      {Header(1, 3) + Chunk("MTrk", kEnd), "ends after 1 of 3 tracks"},
      {good.substr(0, good.size() - 6), "chunk at byte 56 declares 24 bytes but only 18 remain"},
      {Header(0, 1) + Chunk("MTrk", std::string("\x00\x3C\x64", 3)), "track 0: data byte without a status"},
      {Header(0, 1) + Chunk("MTrk", std::string("\xFF\xFF\xFF\xFF\x7F\x90\x3C\x64", 8)),
       "delta time longer than four bytes"},
      {Header(0, 1) + Chunk("MTrk", notes.substr(0, 3)), "track 0: track ends inside an event at byte 23"},
      {Header(0, 1) + Chunk("MTrk", std::string("\x00\x90\x3C\xC4", 4)), "data byte above 127"},
      {Header(0, 1) + Chunk("MTrk", std::string("\x00\xFF\x51\x03\x00\x00\x00", 7)), "tempo of zero"},
      {Header(0, 1) + Chunk("MTrk", std::string("\x00\xFF\x01\x20hi", 6)), "meta event runs past the track"},
      {Header(0, 1) + Chunk("MTrk", std::string("\x00\xF2\x00\x00", 4)), "unexpected system message 0xF2"},
  };
  for (const Case& c : cases) {
    const auto result = MidiScore::Parse(c.bytes, "bad");
    EXPECT_FALSE(result) << c.error;
    // The prefix carries the name given to Parse, so the message tells which score is damaged.
    EXPECT_EQ(result.Error().rfind("MIDI \"bad\": ", 0), 0u) << result.Error();
    EXPECT_NE(result.Error().find(c.error), std::string::npos)
        << "wanted: " << c.error << "\ngot: " << result.Error();
  }
  EXPECT_NE(MidiScore::Load("/nonexistent/song.mid").Error().find("cannot open the MIDI file"),
            std::string::npos);
}

// A C major arpeggio of four quarter notes at 120 bpm: 2 s of notes.
std::shared_ptr<MidiScore> Arpeggio() {
  std::string track = std::string("\x00\xC0\x00", 3);
  // Each note starts at delta 0 and ends 480 ticks later, so the four follow one another without
  // gaps. With no tempo event the MIDI default of 120 bpm applies, half a second per note.
  for (char key : {60, 64, 67, 72}) {
    track += std::string("\x00\x90", 2) + key + char(100);
    track += std::string("\x83\x60\x80", 3) + key + char(0);
  }
  return MidiScore::Parse(Header(0, 1) + Chunk("MTrk", track + kEnd), "arpeggio").Value();
}

TEST(MidiMusicTest, ScoreRendersThroughTheSoundFontForItsLengthAndLevel) {
  const std::string font = SoundFontSynth::FindSoundFont();
  ASSERT_FALSE(font.empty()) << "install fluid-soundfont-gm (scripts/install-deps)";
  const auto score = Arpeggio();
  ASSERT_TRUE(score);
  const auto rendered = MidiMusic::Render(*score, font, kRate);
  ASSERT_TRUE(rendered) << rendered.Error();
  const AudioClip& clip = *rendered.Value();
  EXPECT_NEAR(clip.Length(), 2.0 + MidiMusic::kTailSeconds, 1e-3);
  const auto left = Channel(clip.Data(), 0);
  for (int quarter = 0; quarter < 4; ++quarter) {
    // Each note fills 24000 frames. The window from 1000 to 20000 skips the attack and stops
    // before the next note, so it measures one note only.
    const size_t from = static_cast<size_t>(quarter * 0.5 * kRate);
    EXPECT_GT(Rms(left, from + 1000, from + 20000), 0.01) << "note " << quarter << " sounds";
  }
  EXPECT_LT(Peak(clip.Data()), 1.0f) << "no clipping";
  // Compares the final 0.1 s with the two seconds of notes; the tail must have dropped below a
  // tenth of their level.
  EXPECT_LT(Rms(left, left.size() - 4800), Rms(left, 0, 96000) * 0.1) << "the tail rings out";
}

TEST(MidiMusicTest, StreamedClipMatchesTheOfflineRender) {
  const std::string font = SoundFontSynth::FindSoundFont();
  const auto score = Arpeggio();
  const auto clip = MidiMusic::MakeClip(score, font);
  EXPECT_TRUE(clip->IsStream());
  EXPECT_NEAR(clip->Length(), 4.0, 1e-9);
  auto stream = clip->OpenStream(kRate);
  std::vector<float> streamed(2 * 48000);
  // Renders one second in 160 blocks of 300 frames, so an event that moved to a block boundary
  // would show up as a difference from the offline version.
  for (int at = 0; at < 48000; at += 300) stream->Render(&streamed[2 * at], 300, 1.0);
  const auto offline = MidiMusic::Render(*score, font, kRate).Value();
  // A reused synthesizer's chorus runs on from where it was; notes and their timing must match.
  std::vector<float> difference(streamed.size());
  for (size_t i = 0; i < streamed.size(); ++i) difference[i] = streamed[i] - offline->Data()[i];
  EXPECT_GT(Rms(streamed), 0.01);
  // A ratio of 0.03 is about -30.5 dB.
  EXPECT_LT(Rms(difference), Rms(streamed) * 0.03) << "within -30 dB";
}

TEST(MidiMusicTest, MissingSoundFontIsAClearErrorAndAStreamOfSilence) {
  const auto score = Arpeggio();
  const auto rendered = MidiMusic::Render(*score, "/nonexistent/GM.sf2", kRate);
  EXPECT_FALSE(rendered);
  EXPECT_EQ(rendered.Error(), "SoundFont \"/nonexistent/GM.sf2\": no such file");
  // A file that exists but is no SoundFont, so the error must come from loading it and not from
  // the check for its presence.
  const std::string notAFont = std::string(TIDECROSS_SOURCE_DIR) + "/content/audio/GameMixer.json";
  EXPECT_NE(MidiMusic::Render(*score, notAFont, kRate).Error().find("not a SoundFont FluidSynth can load"),
            std::string::npos);

  const auto silent = MidiMusic::MakeClip(score, "");
  EXPECT_NEAR(silent->Length(), 4.0, 1e-9) << "a playlist still advances";
  auto stream = silent->OpenStream(kRate);
  // Filled with 1 beforehand, so the test passes only if Render writes silence and does not just
  // leave the buffer alone.
  std::vector<float> out(2 * 4800, 1.0f);
  stream->Render(out.data(), 4800, 1.0);
  EXPECT_EQ(Peak(out), 0.0f);
}

TEST(MidiMusicTest, EveryShippedTrackRendersAtAListenableLevel) {
  const bool longRun = std::getenv("TIDECROSS_LONG_TESTS") != nullptr;
  // The short run covers the first 8 s of each track. The long run's 60 s still end inside the
  // music, since each score is required above to last longer than that.
  const double seconds = longRun ? 60.0 : 8.0;
  const std::string font = SoundFontSynth::FindSoundFont();
  int tracks = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(TIDECROSS_SOURCE_DIR) + "/content/music")) {
    if (entry.path().extension() != ".mid") continue;
    ++tracks;
    const auto score = MidiScore::Load(entry.path().string());
    ASSERT_TRUE(score) << score.Error();
    EXPECT_GT(score.Value()->Duration(), 60.0) << entry.path();
    auto stream = MidiMusic::MakeClip(score.Value(), font)->OpenStream(kRate);
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t at = 0; at < out.size() / 2; at += 512) {
      // The stream is stereo, so frame `at` starts at index 2 * at; the minimum keeps a shorter
      // last block inside the buffer.
      stream->Render(&out[2 * at], static_cast<int>(std::min<size_t>(512, out.size() / 2 - at)), 1.0);
    }
    const double rms = Rms(out);
    EXPECT_GT(rms, 0.03) << entry.path() << " is too quiet";
    EXPECT_LT(Peak(out), 1.0f) << entry.path() << " clips";
    EXPECT_TRUE(WriteWav(std::string(TIDECROSS_TEST_BINARY_DIR) + "/" + entry.path().stem().string() + ".wav",
                         out.data(), static_cast<int64_t>(out.size() / 2), 2, kRate, WavSampleFormat::Pcm16));
  }
  // Without this count, an empty music folder would skip the loop and pass.
  EXPECT_GE(tracks, 5);
}

}  // namespace
}  // namespace platform
