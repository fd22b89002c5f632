/*
 * Turns a car's build into a short text that can be pasted, and reads such text back. Encode
 * writes a version byte, the car name and the record's fields, deflates them, appends a checksum
 * of the packed bytes and spells the result in base64url. Decode undoes these steps in reverse,
 * and a fault at any stage becomes a refusal with a message. Writer and reader both walk
 * CarData::Fields, so the order of that list is part of the format. ApplyTo then lays a build over
 * an existing record, leaving out the same fields that the code leaves out.
 */
#include "cars/BuildCode.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <type_traits>
#include <variant>

#include "cars/CarValueLimits.h"
#include "platform/net/WireCodec.h"
#include "platform/text/Utf8.h"

namespace TeamplateGame {
namespace {

using Bytes = std::vector<uint8_t>;
using platform::Fail;

// A character's position is its six-bit value, so reordering this string would make existing codes
// unreadable.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t kCrcBytes = 4;

// ---- base64url without padding --------------------------------------------------------

std::string ToBase64Url(const Bytes& bytes) {
  std::string text;
  // Four characters for three bytes, rounded up: 4 bytes need (16 + 2) / 3 = 6 characters.
  text.reserve((bytes.size() * 4 + 2) / 3);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (n > 1) group |= uint32_t{bytes[i + 1]} << 8;
    if (n > 2) group |= bytes[i + 2];
    // A group of n bytes gives n + 1 characters, with zero bits filling the last one. The single
    // byte 0xFF becomes "_w": 63, then 48.
    for (std::size_t k = 0; k <= n; ++k) text.push_back(kAlphabet[(group >> (18 - 6 * k)) & 63]);
  }
  return text;
}

int Sextet(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The bytes of `text`; refused for a foreign character, a length no encoder makes, or
// unused low bits that are not zero (a changed last character must not pass unseen).
platform::Result<Bytes> FromBase64Url(std::string_view text) {
  // One character left over holds six bits, less than a byte, and the encoder ends a group with at
  // least two.
  if (text.size() % 4 == 1) return Fail("the build code is cut short");
  Bytes bytes;
  bytes.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int value = Sextet(text[i]);
    if (value < 0)
      return Fail(
          fmt::format("the build code has a character that does not belong in a code at position {}", i + 1));
    // `bits` keeps only the bits not yet written out, at most six between rounds, so this shift
    // cannot overflow.
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<uint8_t>(bits >> count));
      bits &= (1u << count) - 1;
    }
  }
  // "_w" leaves four zero bits after 0xFF and passes; "_x" gives the same byte but leaves a 1 and
  // is refused.
  if (bits != 0) return Fail("the build code is damaged or cut short (its last character cannot end a code)");
  return bytes;
}

// ---- the payload ----------------------------------------------------------------------

class PayloadWriter {
 public:
  void Byte(uint8_t value) { bytes_.push_back(value); }
  void Varint(uint32_t value) {
    // Seven bits a byte, lowest first, with the high bit meaning that more follow: 300 becomes
    // 0xAC 0x02.
    while (value >= 0x80) {
      bytes_.push_back(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(value));
  }
  void Text(std::string_view text) {
    Varint(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  void operator()(std::string_view field, const std::string& value) {
    if (BuildCode::Carried(field)) Text(value);
  }
  // Stores the exact bit pattern, low byte first, so nothing is rounded. Neither this overload nor
  // its reader asks Carried.
  void operator()(std::string_view, const float& value) {
    const uint32_t pattern = std::bit_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(pattern >> shift));
  }
  void operator()(std::string_view field, const int32_t& value) {
    if (!BuildCode::Carried(field)) return;
    const uint32_t bits = static_cast<uint32_t>(value);
    // -1 becomes 1, 1 becomes 2 and -2 becomes 3; written unchanged, -1 would take five bytes.
    Varint((bits << 1) ^ (value < 0 ? 0xffffffffu : 0u));  // zigzag: small negatives stay short
  }
  void operator()(std::string_view field, const bool& value) {
    if (BuildCode::Carried(field)) Byte(value ? 1 : 0);
  }
  void operator()(std::string_view field, const Color& value) {
    Color::Fields(value, [&](std::string_view, const float& channel) { (*this)(field, channel); });
  }

  // Moves the buffer out, so this must be the last call on a writer.
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};

// Reads the payload field by field; the first fault stops it and names the field.
class PayloadReader {
 public:
  explicit PayloadReader(const Bytes& bytes) : bytes_(bytes) {}

  // The error text doubles as the failure flag, so a refusal must never have an empty message.
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool Byte(std::string_view what, uint8_t& out) {
    // All reads pass through here, so after a fault nothing more is consumed and Fields can run to
    // the end of its list without checks in between.
    if (Failed()) return false;
    if (pos_ >= bytes_.size()) return Refuse(fmt::format("the build data ends inside {}", what));
    out = bytes_[pos_++];
    return true;
  }
  bool Varint(std::string_view what, uint32_t& out) {
    out = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t byte = 0;
      if (!Byte(what, byte)) return false;
      // The fifth byte has room for only the top four of 32 bits, and a set continuation bit would
      // ask for a sixth byte. Both cases exceed 0x0f and are refused.
      if (shift == 28 && byte > 0x0f) break;
      out |= uint32_t{byte & 0x7fu} << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return Refuse(fmt::format("{} is not a 32-bit number", what));
  }
  bool Text(std::string_view what, std::string& out) {
    uint32_t length = 0;
    if (!Varint(what, length)) return false;
    // A code point takes at most four bytes, so a longer byte count is too long already.
    if (length > CarValueLimits::kMaxTextCodePoints * 4 || length > Remaining())
      return Refuse(length > Remaining() ? fmt::format("the build data ends inside {}", what)
                                         : TooLong(what));
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    if (!platform::net::IsValidUtf8(out)) return Refuse(fmt::format("{} is not valid UTF-8", what));
    // The byte limit above is only a first bound: ASCII text of four times the allowed length
    // passes it and is caught here.
    if (platform::Utf8::Length(out) > CarValueLimits::kMaxTextCodePoints) return Refuse(TooLong(what));
    return true;
  }

  void operator()(std::string_view field, std::string& value) {
    if (BuildCode::Carried(field)) Text(field, value);
  }
  void operator()(std::string_view field, float& value) {
    Float(field, value, CarValueLimits::FloatRange(field));
  }
  void operator()(std::string_view field, int32_t& value) {
    uint32_t bits = 0;
    if (!BuildCode::Carried(field) || !Varint(field, bits)) return;
    // Undoes the zigzag: 3 becomes 1 with all bits flipped, which is -2. The value is stored
    // before its range check, so a caller must look at Failed before using the record.
    value = static_cast<int32_t>((bits >> 1) ^ (0u - (bits & 1u)));
    const auto range = CarValueLimits::IntRange(field);
    if (range && !range->Contains(value))
      Refuse(fmt::format("{} = {} is outside {}..{}", field, value, range->min, range->max));
  }
  void operator()(std::string_view field, bool& value) {
    uint8_t byte = 0;
    if (!BuildCode::Carried(field) || !Byte(field, byte)) return;
    if (byte > 1) Refuse(fmt::format("{} is neither on nor off", field));
    value = byte == 1;
  }
  void operator()(std::string_view field, Color& value) {
    Color::Fields(value, [&](std::string_view channel, float& c) {
      Float(fmt::format("{}.{}", field, channel), c, CarValueLimits::kUnit);
    });
  }

 private:
  void Float(std::string_view what, float& value, std::optional<CarValueLimits::Range<float>> range) {
    uint32_t pattern = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      uint8_t byte = 0;
      if (!Byte(what, byte)) return;
      pattern |= uint32_t{byte} << shift;
    }
    value = std::bit_cast<float>(pattern);
    // Tested apart from the range, so a field with no range still refuses NaN and infinity.
    if (!std::isfinite(value)) {
      Refuse(fmt::format("{} is not a finite number", what));
    } else if (range && !range->Contains(value)) {
      Refuse(fmt::format("{} = {} is outside {}..{}", what, value, range->min, range->max));
    }
  }
  static std::string TooLong(std::string_view what) {
    return fmt::format("{} is longer than {} characters", what, CarValueLimits::kMaxTextCodePoints);
  }
  // Keeps the first message, which names the real cause, and returns false so that callers can
  // return its result directly.
  bool Refuse(std::string message) {
    if (!Failed()) error_ = std::move(message);
    return false;
  }

  // Only a reference: the payload must outlive the reader.
  const Bytes& bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

// ---- deflate and the checksum -----------------------------------------------------------

uint32_t Crc32(const uint8_t* data, std::size_t size) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

Bytes Deflate(const Bytes& payload) {
  // compressBound is the worst case, so the output buffer cannot be too small. compress2 replaces
  // `size` with the length really used, and the resize below trims to it.
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  Bytes out(size);
  const int status = compress2(out.data(), &size, payload.data(), static_cast<uLong>(payload.size()), 9);
  TIDECROSS_ASSERT(status == Z_OK, "compress2 failed on a build payload");
  out.resize(size);
  return out;
}

// The inflated bytes, never more than kMaxPayloadBytes: a small code that would inflate
// to megabytes is refused after the first few kilobytes.
platform::Result<Bytes> Inflate(const uint8_t* data, std::size_t size) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return Fail("the build data cannot be unpacked (zlib did not start)");
  // The spare byte separates a payload of exactly the limit, which is accepted, from a longer one,
  // which spills into it.
  Bytes out(BuildCode::kMaxPayloadBytes + 1);
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  // One call is enough, because the whole input and all the output room allowed are already there.
  const int status = inflate(&stream, Z_FINISH);
  const std::size_t produced = out.size() - stream.avail_out;
  const std::size_t unread = stream.avail_in;
  const std::string zlibMessage = stream.msg ? stream.msg : "incomplete data";
  inflateEnd(&stream);
  // Must come before the status test: an oversized stream has usually not reached its end either,
  // and would be reported as incomplete data.
  if (produced > BuildCode::kMaxPayloadBytes)
    return Fail(fmt::format("the build data unpacks to more than {} bytes", BuildCode::kMaxPayloadBytes));
  if (status != Z_STREAM_END) return Fail("the build data cannot be unpacked (" + zlibMessage + ")");
  if (unread != 0) return Fail("the build code is damaged (bytes after its packed data)");
  out.resize(produced);
  return out;
}

std::string_view Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Encode, Decode and ApplyTo all depend on this list. Changing it shifts every later field in the
// payload, so codes made before would no longer read correctly. Decode leaves the excluded fields
// at the values a new record has.
bool BuildCode::Carried(std::string_view field) {
  return field != "RoomName" && field != "index" && field != "name" && field != "isLocked";
}

std::string BuildCode::Encode(std::string_view carName, const CarData& record) {
  PayloadWriter writer;
  // The version goes first so that Decode can refuse another layout before reading anything that
  // depends on it.
  writer.Byte(kVersion);
  writer.Text(carName);
  CarData::Fields(record, writer);
  Bytes packed = Deflate(writer.Take());
  // Taken over the packed bytes, so Decode can check it before inflating.
  const uint32_t crc = Crc32(packed.data(), packed.size());
  for (int shift = 0; shift < 32; shift += 8) packed.push_back(static_cast<uint8_t>(crc >> shift));
  return ToBase64Url(packed);
}

platform::Result<BuildCode::Build> BuildCode::Decode(std::string_view code,
                                                     const std::vector<std::string>& catalogue) {
  code = Trimmed(code);  // a pasted code often comes with a line break
  if (code.empty()) return Fail("the build code is empty");
  // Checked before decoding, so the length of the pasted text cannot drive up the work or memory.
  if (code.size() > kMaxCodeChars)
    return Fail(fmt::format("the build code is longer than {} characters", kMaxCodeChars));
  platform::Result<Bytes> packed = FromBase64Url(code);
  if (!packed) return packed.AsFailure();
  if (packed->size() <= kCrcBytes) return Fail("the build code is cut short");
  const std::size_t body = packed->size() - kCrcBytes;
  uint32_t stored = 0;
  for (std::size_t k = 0; k < kCrcBytes; ++k) stored |= uint32_t{(*packed)[body + k]} << (8 * k);
  // Checked before unpacking, so a badly copied code gets this message and not an obscure zlib
  // one.
  if (stored != Crc32(packed->data(), body))
    return Fail("the build code is damaged or cut short (its checksum does not match; was it copied whole?)");

  platform::Result<Bytes> payload = Inflate(packed->data(), body);
  if (!payload) return payload.AsFailure();
  PayloadReader reader(*payload);
  uint8_t version = 0;
  if (!reader.Byte("the version", version)) return Fail(reader.Error());
  if (version != kVersion)
    return Fail(fmt::format("the build code has version {}; this game reads version {}", version, kVersion));
  Build build;
  if (!reader.Text("the car name", build.carName)) return Fail(reader.Error());
  const auto car = std::find(catalogue.begin(), catalogue.end(), build.carName);
  if (car == catalogue.end())
    return Fail(
        fmt::format("the build code is for the car \"{}\", which this garage does not have", build.carName));
  // The code carries the car's name, not its index; the index is found in the caller's catalogue
  // and holds only for that one.
  build.carIndex = static_cast<int32_t>(car - catalogue.begin());
  // Fields does not stop at a fault, but the reader ignores everything after it, so one check
  // afterwards is enough.
  CarData::Fields(build.record, reader);
  if (reader.Failed()) return Fail(reader.Error());
  if (reader.Remaining() != 0)
    return Fail(fmt::format("the build data has {} bytes past its last field", reader.Remaining()));
  return build;
}

// `target` is a copy, so the caller's own record changes only if the result is assigned back.
BuildCode::CarData BuildCode::ApplyTo(const CarData& build, CarData target) {
  // Walk both records' field lists side by side, so the private car count and the four
  // identity fields of the target stay as they are.
  using Source = std::variant<const std::string*, const Color*, const float*, const int32_t*, const bool*>;
  std::vector<Source> from;
  CarData::Fields(build, [&](std::string_view, const auto& value) { from.emplace_back(&value); });
  std::size_t next = 0;
  CarData::Fields(target, [&](std::string_view field, auto& value) {
    using T = std::remove_reference_t<decltype(value)>;
    // `next` must advance for fields that are not carried too, or all later fields would take a
    // neighbour's value. std::get throws if the types at one position differ.
    const T* source = std::get<const T*>(from[next++]);
    if (Carried(field)) value = *source;
  });
  return target;
}

}  // namespace TeamplateGame
