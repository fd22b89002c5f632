/*
 * Parses a MIDI file in two stages. Each track chunk is first decoded into events stamped with
 * absolute ticks, while tempo changes from all tracks gather in one shared map. Only when every
 * track has been read are the events merged by tick and converted to seconds, because a tempo
 * change in one track also times the notes of the others. The first error ends the parse with a
 * message and no partial score.
 */
#include "platform/audio/MidiScore.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace platform {
namespace {

// A channel event before its time in seconds is known. The order number restarts in each track, so
// it only ranks events of the same track.
struct TickEvent {
  uint64_t tick = 0;
  int track = 0;
  int order = 0;
  MidiEvent event;
};

// A cursor over the file that turns every overrun into a message instead of a read past the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  size_t At() const { return at_; }
  size_t Left() const { return bytes_.size() - at_; }
  // Comparing against Left() rather than adding to at_ keeps a huge n from overflowing. On failure
  // neither the cursor nor out changes, so callers can still report the position.
  bool Take(size_t n, const unsigned char*& out) {
    if (Left() < n) return false;
    out = reinterpret_cast<const unsigned char*>(bytes_.data()) + at_;
    at_ += n;
    return true;
  }
  bool Byte(uint8_t& out) {
    const unsigned char* p = nullptr;
    if (!Take(1, p)) return false;
    out = p[0];
    return true;
  }
  // Variable-length quantity: at most four bytes of seven bits.
  bool Vlq(uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      // The high bit means another byte follows: 0x81 0x48 gives (1 << 7) | 0x48 = 200.
      out = (out << 7) | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    // Lets the caller tell an overlong number from a track that simply ran out of bytes.
    vlqTooLong_ = true;
    return false;
  }
  bool VlqTooLong() const { return vlqTooLong_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  bool vlqTooLong_ = false;
};

uint32_t Be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t Be16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Program change and channel pressure carry one data byte, the other channel messages two.
int DataBytes(uint8_t status) {
  const uint8_t kind = status & 0xF0;
  return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// Reads one track chunk's events; returns an error text or empty.
std::string ReadTrack(std::string_view body, size_t base, int track, std::vector<TickEvent>& events,
                      std::map<uint64_t, uint32_t>& tempos, uint64_t& endTick) {
  // The cursor counts from the start of the chunk body; base turns its offsets into file offsets
  // for the messages.
  Reader r(body);
  uint64_t tick = 0;
  uint8_t running = 0;
  int order = 0;
  auto where = [&](size_t at) { return " at byte " + std::to_string(base + at); };
  while (r.Left() > 0) {
    uint32_t delta = 0;
    if (!r.Vlq(delta))
      return (r.VlqTooLong() ? "delta time longer than four bytes" : "track ends inside a delta time") +
             where(r.At());
    tick += delta;
    uint8_t status = 0;
    const size_t statusAt = r.At();
    if (!r.Byte(status)) return "track ends before an event" + where(statusAt);
    if (status == 0xFF) {
      uint8_t type = 0;
      uint32_t length = 0;
      const unsigned char* data = nullptr;
      if (!r.Byte(type) || !r.Vlq(length) || !r.Take(length, data))
        return "meta event runs past the track" + where(statusAt);
      if (type == 0x51) {
        if (length != 3) return "tempo event of " + std::to_string(length) + " bytes" + where(statusAt);
        // A 24-bit big-endian count of microseconds per quarter note: 07 A1 20 is 500000, or 120
        // beats per minute.
        const uint32_t usPerQuarter = (uint32_t(data[0]) << 16) | (data[1] << 8) | data[2];
        if (usPerQuarter == 0) return "tempo of zero" + where(statusAt);
        // A later tempo at the same tick replaces the earlier one, also across tracks.
        tempos[tick] = usPerQuarter;
      }
      // The delta before this mark is already in tick, so a closing rest counts towards the
      // duration.
      if (type == 0x2F) break;  // end of track
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      uint32_t length = 0;
      const unsigned char* data = nullptr;
      if (!r.Vlq(length) || !r.Take(length, data))
        return "system exclusive event runs past the track" + where(statusAt);
      running = 0;
      continue;
    }
    uint8_t data1 = 0;
    // Running status: a byte below 0x80 here is already the first data byte, and the previous
    // status applies again. After 90 3C 64, the bytes 00 40 64 mean a delta of 0 and another 0x90
    // message with data 40 64.
    if (status < 0x80) {
      if (!running) return "data byte without a status (running status not set)" + where(statusAt);
      data1 = status;
      status = running;
    } else if (status >= 0xF0) {
      return "unexpected system message 0x" + std::string(1, "0123456789ABCDEF"[status >> 4]) +
             std::string(1, "0123456789ABCDEF"[status & 15]) + where(statusAt);
    } else {
      if (!r.Byte(data1)) return "track ends inside an event" + where(statusAt);
    }
    running = status;
    uint8_t data2 = 0;
    if (DataBytes(status) == 2 && !r.Byte(data2)) return "track ends inside an event" + where(statusAt);
    // One test covers both bytes, since data2 stays 0 for messages that have a single data byte.
    if ((data1 | data2) & 0x80) return "data byte above 127" + where(statusAt);
    events.push_back(TickEvent{tick, track, order++, MidiEvent{0.0, status, data1, data2}});
  }
  // The track that ends last sets the length of the score.
  endTick = std::max(endTick, tick);
  return {};
}

}  // namespace

Result<std::shared_ptr<MidiScore>> MidiScore::Parse(std::string_view bytes, std::string name) {
  const std::string where = "MIDI \"" + name + "\": ";
  Reader r(bytes);
  const unsigned char* head = nullptr;
  // Fourteen bytes are the 8-byte chunk header plus the 6 bytes of fields read below. Take must
  // come first, as head is null until it succeeds, and the minimum length of 6 keeps the
  // subtraction below from wrapping.
  if (!r.Take(14, head) || std::memcmp(head, "MThd", 4) != 0 || Be32(head + 4) < 6) {
    return Fail(where + "not a Standard MIDI File (no MThd header)");
  }
  const uint16_t format = Be16(head + 8);
  const uint16_t trackCount = Be16(head + 10);
  const uint16_t division = Be16(head + 12);
  const unsigned char* skip = nullptr;
  r.Take(Be32(head + 4) - 6, skip);
  if (format > 1)
    return Fail(where + "format " + std::to_string(format) + " is not supported (only 0 and 1)");
  if (trackCount == 0) return Fail(where + "has no tracks");
  if (division == 0) return Fail(where + "time division of zero");

  std::vector<TickEvent> events;
  std::map<uint64_t, uint32_t> tempos{{0, 500000}};  // 120 beats per minute until told otherwise
  uint64_t endTick = 0;
  int tracksRead = 0;
  while (tracksRead < trackCount) {
    const unsigned char* chunk = nullptr;
    const size_t chunkAt = r.At();
    if (!r.Take(8, chunk)) {
      return Fail(where + "ends after " + std::to_string(tracksRead) + " of " + std::to_string(trackCount) +
                  " tracks");
    }
    const uint32_t length = Be32(chunk + 4);
    const unsigned char* body = nullptr;
    if (!r.Take(length, body)) {
      return Fail(where + "chunk at byte " + std::to_string(chunkAt) + " declares " + std::to_string(length) +
                  " bytes but only " + std::to_string(r.Left()) + " remain");
    }
    // Skipped chunks do not count towards trackCount, but their bytes are consumed, so the loop
    // still ends.
    if (std::memcmp(chunk, "MTrk", 4) != 0) continue;  // unknown chunks are allowed and skipped
    const std::string error = ReadTrack(std::string_view(reinterpret_cast<const char*>(body), length),
                                        chunkAt + 8, tracksRead, events, tempos, endTick);
    if (!error.empty()) return Fail(where + "track " + std::to_string(tracksRead) + ": " + error);
    ++tracksRead;
  }

  std::stable_sort(events.begin(), events.end(), [](const TickEvent& a, const TickEvent& b) {
    return a.tick != b.tick ? a.tick < b.tick : (a.track != b.track ? a.track < b.track : a.order < b.order);
  });
  // Ticks to seconds through the tempo map (SMPTE divisions have a fixed tick length).
  const bool smpte = division & 0x8000;
  // The high byte holds the negated frame rate and the low byte the ticks per frame. For 0xE728
  // that is 256 - 231 = 25 frames of 40 ticks, so one tick lasts 1 ms.
  const double smpteTick =
      smpte ? 1.0 / (static_cast<double>(256 - (division >> 8)) * (division & 0xFF)) : 0.0;
  // Adds up the stretches between tempo changes that lie before the tick, then the rest at the
  // last tempo. With division 480 and the tempo going from 500000 to 250000 at tick 960, tick 1440
  // falls at 1.0 + 0.25 = 1.25 s.
  auto seconds = [&](uint64_t tick) {
    if (smpte) return static_cast<double>(tick) * smpteTick;
    double t = 0.0;
    uint64_t from = 0;
    uint32_t tempo = 500000;
    for (const auto& [at, value] : tempos) {
      if (at >= tick) break;
      t += static_cast<double>(at - from) * tempo / 1e6 / division;
      from = at;
      tempo = value;
    }
    return t + static_cast<double>(tick - from) * tempo / 1e6 / division;
  };
  auto score = std::shared_ptr<MidiScore>(new MidiScore());
  score->name_ = std::move(name);
  score->events_.reserve(events.size());
  for (const TickEvent& e : events) {
    MidiEvent out = e.event;
    out.time = seconds(e.tick);
    score->events_.push_back(out);
  }
  score->duration_ = seconds(endTick);
  return score;
}

Result<std::shared_ptr<MidiScore>> MidiScore::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(path + ": cannot open the MIDI file");
  std::ostringstream content;
  content << file.rdbuf();
  // Without a slash, find_last_of returns npos and adding 1 wraps to 0, which keeps the whole
  // path.
  std::string name = path.substr(path.find_last_of('/') + 1);
  // Drops the last extension, but a name whose only dot comes first stays whole.
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return Parse(content.str(), std::move(name));
}

}  // namespace platform
