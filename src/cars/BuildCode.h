#pragma once
// Shareable build codes: a car's whole customization as a short text that another player
// pastes to get the same car.
//
// The payload is a version byte, the car's catalogue name, then every CarData field but
// RoomName, index, name and isLocked in declaration order: floats as their exact 32-bit
// patterns (little-endian), integers as zigzag varints, booleans as one byte, texts as a
// varint length and their UTF-8 bytes exactly as stored (shaped right-to-left texts stay
// shaped). The payload is deflated (zlib), followed by the CRC-32 of the deflated bytes
// (little-endian), and written as base64url without padding.
//
// A code is outside input: Decode checks every step and refuses with one line naming what
// is wrong; a refused code changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameData.h"
#include "platform/base/Result.h"

namespace TeamplateGame {

class BuildCode {
 public:
  using CarData = GameData::CarData;

  static constexpr uint8_t kVersion = 1;
  // Room for eleven texts of 64 four-byte code points, several times over what a real
  // build needs, and small enough that a pasted novel is refused before any work.
  static constexpr std::size_t kMaxCodeChars = 6000;
  static constexpr std::size_t kMaxPayloadBytes = 8192;

  // A code read back: the car it is for and its customization.
  struct Build {
    int32_t carIndex = 0;  // position of carName in the catalogue
    std::string carName;
    CarData record;  // RoomName, index, name and isLocked left empty
  };

  // The code of `record` for the catalogue car `carName`.
  static std::string Encode(std::string_view carName, const CarData& record);

  // The build in `code`, checked against the catalogue (car names in index order) and the
  // typed-value limits (CarValueLimits.h); a failure names what is wrong.
  static platform::Result<Build> Decode(std::string_view code, const std::vector<std::string>& catalogue);

  // `target` with every field a code carries taken from `build`; its RoomName, index, name
  // and isLocked stay.
  static CarData ApplyTo(const CarData& build, CarData target);

  // Whether a field travels in a code.
  static bool Carried(std::string_view field);
};

}  // namespace TeamplateGame
