#pragma once
// A Standard MIDI File read into channel events timed in seconds, ready to be played by a synthesizer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"

namespace platform {

struct MidiEvent {
  double time = 0.0;   // seconds from the start of the score
  uint8_t status = 0;  // 0x80..0xEF: message kind and channel
  uint8_t data1 = 0;
  uint8_t data2 = 0;
};

class MidiScore {
 public:
  // Formats 0 and 1, ticks per quarter note or SMPTE time, tempo changes; meta and system
  // exclusive events are read past. Every damage is named with the byte offset where it was found.
  static Result<std::shared_ptr<MidiScore>> Parse(std::string_view bytes, std::string name);
  static Result<std::shared_ptr<MidiScore>> Load(const std::string& path);

  const std::string& Name() const { return name_; }
  // Channel events in time order (file order among events at the same time).
  const std::vector<MidiEvent>& Events() const { return events_; }
  // Time of the last event, the end-of-track marks included (a score may end on a rest).
  double Duration() const { return duration_; }

 private:
  std::string name_;
  std::vector<MidiEvent> events_;
  double duration_ = 0.0;
};

}  // namespace platform
