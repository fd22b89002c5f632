/*
 * Turns a Value tree into tagged bytes and back. Encoding visits the tree depth first and appends
 * to one buffer, while decoding moves a single cursor through the input and rebuilds the tree by
 * recursion. Both directions share the tag numbers and the length format, so a change to one side
 * needs the same change on the other. Limits apply to decoding only: the first failed check fills
 * the DecodeError, and every caller up the recursion returns false at once.
 */
#include "platform/net/WireCodec.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace platform::net {
namespace {

// These numbers are the wire format, so changing one breaks peers built with the old value. They
// are not ValueType indices: a bool takes two tags and carries no payload, which shifts the later
// ones, so Byte is index 2 but tag 3.
enum Tag : std::uint8_t {
  kNull = 0,
  kFalse = 1,
  kTrue = 2,
  kByte = 3,
  kInt32 = 4,
  kInt64 = 5,
  kFloat = 6,
  kDouble = 7,
  kText = 8,
  kBytes = 9,
  kArray = 10,
  kMap = 11,
};

// Writes seven bits per byte, lowest first, with the top bit set on all but the last byte. For
// example, 300 becomes AC 02: the low seven bits 2C with 80 added, then 300 >> 7 = 2.
void PutVarint(std::uint64_t v, Bytes& out) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

template <class T>
void PutFixed(T v, Bytes& out) {
  // The bytes are copied as they lie in memory, both here and in ReadFixed, so a big-endian build
  // would need swapping in both places.
  static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
  std::uint8_t raw[sizeof(T)];
  std::memcpy(raw, &v, sizeof(T));
  out.insert(out.end(), raw, raw + sizeof(T));
}

void PutText(const std::string& s, Bytes& out) {
  PutVarint(s.size(), out);
  out.insert(out.end(), s.begin(), s.end());
}

struct Encoder {
  Bytes& out;
  void operator()(std::monostate) const { out.push_back(kNull); }
  void operator()(bool b) const { out.push_back(b ? kTrue : kFalse); }
  void operator()(std::uint8_t b) const {
    out.push_back(kByte);
    out.push_back(b);
  }
  void operator()(std::int32_t i) const {
    out.push_back(kInt32);
    PutFixed(i, out);
  }
  void operator()(std::int64_t i) const {
    out.push_back(kInt64);
    PutFixed(i, out);
  }
  void operator()(float f) const {
    out.push_back(kFloat);
    PutFixed(f, out);
  }
  void operator()(double d) const {
    out.push_back(kDouble);
    PutFixed(d, out);
  }
  void operator()(const std::string& s) const {
    out.push_back(kText);
    PutText(s, out);
  }
  void operator()(const Bytes& b) const {
    out.push_back(kBytes);
    PutVarint(b.size(), out);
    out.insert(out.end(), b.begin(), b.end());
  }
  void operator()(const Array& a) const {
    out.push_back(kArray);
    PutVarint(a.size(), out);
    for (const Value& v : a) std::visit(*this, v.Raw());
  }
  void operator()(const Map& m) const {
    out.push_back(kMap);
    PutVarint(m.size(), out);
    // The map iterates in key order, so the order in which keys were inserted does not affect the
    // bytes.
    for (const auto& [k, v] : m) {
      PutText(k, out);
      std::visit(*this, v.Raw());
    }
  }
};

// Single use: the cursor starts at 0 and is not reset. It keeps references to the limits and the
// error, which must outlive it. Each read checks the bytes left before advancing, so pos_ never
// passes data_.size() and Remaining() cannot wrap around.
class Decoder {
 public:
  Decoder(std::span<const std::uint8_t> data, const WireLimits& limits, DecodeError& error)
      : data_(data), limits_(limits), error_(error) {}

  bool Run(Value& out) {
    if (!ReadValue(out, 1)) return false;
    // `out` is already filled when this check fails, so callers must go by the result and not by
    // `out`.
    if (pos_ != data_.size())
      return Fail(DecodeStatus::TrailingBytes, fmt::format("{} bytes after the value", data_.size() - pos_));
    return true;
  }

 private:
  // Returns false so that a check can fail and return in one statement. The offset is the cursor
  // at the time of the call, so whether pos_ has moved yet decides what gets reported.
  bool Fail(DecodeStatus status, std::string message) {
    error_.status = status;
    error_.offset = pos_;
    error_.message = std::move(message);
    return false;
  }

  std::size_t Remaining() const { return data_.size() - pos_; }

  bool ReadVarint(std::uint32_t& out) {
    std::uint64_t v = 0;
    // Five bytes carry up to 35 bits, hence the 64-bit accumulator and the separate check against
    // 32 bits.
    for (int shift = 0; shift < 35; shift += 7) {
      if (pos_ >= data_.size()) return Fail(DecodeStatus::Truncated, "length cut short");
      std::uint8_t b = data_[pos_++];
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) {
        if (v > 0xffffffffu) return Fail(DecodeStatus::BadLength, "length above 32 bits");
        // A final zero byte adds nothing, so 80 00 is refused as a spelling of 0 while a lone 00
        // is accepted. This leaves one encoding for each length.
        if (shift > 0 && b == 0) return Fail(DecodeStatus::BadLength, "length not in its shortest form");
        out = static_cast<std::uint32_t>(v);
        return true;
      }
    }
    return Fail(DecodeStatus::BadLength, "length longer than 5 bytes");
  }

  template <class T>
  bool ReadFixed(T& out) {
    if (Remaining() < sizeof(T))
      return Fail(DecodeStatus::Truncated, fmt::format("{}-byte number cut short", sizeof(T)));
    std::memcpy(&out, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }

  bool ReadString(std::string& out, std::size_t maxBytes, const char* what) {
    std::uint32_t n = 0;
    if (!ReadVarint(n)) return false;
    // Both length checks come before the copy, so a false length cannot cause a large allocation
    // or a read past the input.
    if (n > maxBytes)
      return Fail(DecodeStatus::TextTooLong, fmt::format("{} of {} bytes (limit {})", what, n, maxBytes));
    if (n > Remaining()) return Fail(DecodeStatus::Truncated, fmt::format("{} cut short", what));
    out.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
    // pos_ advances only after this check, so the reported offset is the first byte of the bad
    // text.
    if (!IsValidUtf8(out)) return Fail(DecodeStatus::InvalidUtf8, fmt::format("{} is not valid UTF-8", what));
    pos_ += n;
    return true;
  }

  // Every element takes at least one byte, so a count above the bytes left is a lie.
  bool ReadCount(std::uint32_t& n, const char* what) {
    if (!ReadVarint(n)) return false;
    if (n > limits_.maxCount)
      return Fail(DecodeStatus::TooMany,
                  fmt::format("{} of {} elements (limit {})", what, n, limits_.maxCount));
    if (n > Remaining())
      return Fail(DecodeStatus::Truncated, fmt::format("{} of {} elements cut short", what, n));
    return true;
  }

  // `depth` is the nesting level a container would have at this point, 1 for the outermost. Only
  // arrays and maps test it.
  bool ReadValue(Value& out, std::size_t depth) {
    if (pos_ >= data_.size()) return Fail(DecodeStatus::Truncated, "value expected");
    std::uint8_t tag = data_[pos_++];
    switch (tag) {
      case kNull:
        out = Value();
        return true;
      case kFalse:
        out = Value(false);
        return true;
      case kTrue:
        out = Value(true);
        return true;
      case kByte: {
        std::uint8_t v = 0;
        if (!ReadFixed(v)) return false;
        out = Value(v);
        return true;
      }
      case kInt32: {
        std::int32_t v = 0;
        if (!ReadFixed(v)) return false;
        out = Value(v);
        return true;
      }
      case kInt64: {
        std::int64_t v = 0;
        if (!ReadFixed(v)) return false;
        out = Value(v);
        return true;
      }
      case kFloat: {
        float v = 0.0f;
        if (!ReadFixed(v)) return false;
        out = Value(v);
        return true;
      }
      case kDouble: {
        double v = 0.0;
        if (!ReadFixed(v)) return false;
        out = Value(v);
        return true;
      }
      case kText: {
        std::string s;
        if (!ReadString(s, limits_.maxTextBytes, "text")) return false;
        out = Value(std::move(s));
        return true;
      }
      case kBytes: {
        std::uint32_t n = 0;
        if (!ReadVarint(n)) return false;
        if (n > limits_.maxBytesLength)
          return Fail(DecodeStatus::TextTooLong,
                      fmt::format("byte array of {} bytes (limit {})", n, limits_.maxBytesLength));
        if (n > Remaining()) return Fail(DecodeStatus::Truncated, "byte array cut short");
        out = Value(Bytes(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                          data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n)));
        pos_ += n;
        return true;
      }
      case kArray:
        return ReadArray(out, depth);
      case kMap:
        return ReadMap(out, depth);
      default:
        // Steps back so that the error offset points at the unknown tag itself.
        --pos_;
        return Fail(DecodeStatus::UnknownTag, fmt::format("unknown type tag {}", tag));
    }
  }

  bool ReadArray(Value& out, std::size_t depth) {
    // With maxDepth 16, sixteen nested containers pass and a seventeenth fails, yet plain values
    // inside the sixteenth are still read, at depth 17.
    if (depth > limits_.maxDepth)
      return Fail(DecodeStatus::TooDeep, fmt::format("nested deeper than {}", limits_.maxDepth));
    std::uint32_t n = 0;
    if (!ReadCount(n, "array")) return false;
    // Allocates all elements up front, which is affordable because ReadCount has bounded n by both
    // maxCount and the bytes left.
    Array a(n);
    for (Value& v : a)
      if (!ReadValue(v, depth + 1)) return false;
    out = Value(std::move(a));
    return true;
  }

  bool ReadMap(Value& out, std::size_t depth) {
    if (depth > limits_.maxDepth)
      return Fail(DecodeStatus::TooDeep, fmt::format("nested deeper than {}", limits_.maxDepth));
    std::uint32_t n = 0;
    if (!ReadCount(n, "map")) return false;
    Map m;
    for (std::uint32_t i = 0; i < n; ++i) {
      std::string key;
      if (!ReadString(key, limits_.maxKeyBytes, "map key")) return false;
      Value v;
      if (!ReadValue(v, depth + 1)) return false;
      // emplace leaves the first entry in place and reports the repeat, which fails the whole
      // message. Keys may arrive in any order. The value has been read by then, so the offset lies
      // after the repeated entry.
      if (!m.emplace(std::move(key), std::move(v)).second)
        return Fail(DecodeStatus::DuplicateKey, "map key repeated");
    }
    out = Value(std::move(m));
    return true;
  }

  std::span<const std::uint8_t> data_;
  const WireLimits& limits_;
  DecodeError& error_;
  std::size_t pos_ = 0;
};

}  // namespace

void Encode(const Value& value, Bytes& out) { std::visit(Encoder{out}, value.Raw()); }

Bytes Encode(const Value& value) {
  Bytes out;
  Encode(value, out);
  return out;
}

bool Decode(std::span<const std::uint8_t> data, const WireLimits& limits, Value& out, DecodeError& error) {
  // Clears what an earlier call may have left, so that success always ends with status Ok.
  error = DecodeError{};
  if (data.empty()) {
    error = {DecodeStatus::Empty, 0, "empty message"};
    return false;
  }
  if (data.size() > limits.maxMessageBytes) {
    error = {DecodeStatus::TooLarge, 0,
             fmt::format("message of {} bytes (limit {})", data.size(), limits.maxMessageBytes)};
    return false;
  }
  return Decoder(data, limits, error).Run(out);
}

// Takes the sequence length from the lead byte, then gathers six bits from each following byte: E2
// 82 AC gives 2, then 82, then 20AC in hex. Empty text is valid, and so are zero bytes inside it.
bool IsValidUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    // C0 and C1 are left out because they could only start overlong forms of values below 80 hex;
    // leads above F4 would exceed 10FFFF.
    if (c >= 0xc2 && c <= 0xdf) {
      len = 2;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      len = 3;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      len = 4;
      cp = c & 0x07;
    } else
      return false;
    // Must precede the loop below, which reads len - 1 bytes further without checking the end.
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3f);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, an overlong form, and F4
    // 90 80 80 to 110000 hex, past the last code point.
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10ffff ||
        (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += len;
  }
  return true;
}

const char* DecodeStatusName(DecodeStatus status) {
  // Indexed by the enumerator, so a new DecodeStatus needs its name at the same position.
  static constexpr const char* names[] = {
      "ok",       "empty",    "too large",     "truncated",     "unknown tag",   "bad length",
      "too deep", "too many", "text too long", "invalid UTF-8", "duplicate key", "trailing bytes"};
  return names[static_cast<std::size_t>(status)];
}

}  // namespace platform::net
