/*
 * Turns a Value into tagged bytes and back. Writing goes through Write, which puts the tag and
 * lets BodyWriter add what follows, the two calling each other for nested values. Reading goes
 * through Read, which makes the whole-message checks and then runs a Decoder: ReadValue takes a
 * tag, ReadBody dispatches on it, and arrays and maps come back to these one level deeper. The
 * decoder's methods share one position in the data; the first failure records its status and
 * offset, and false travels up through the callers. One template serves both Decode, which builds
 * the value, and Check, which does not.
 */
#include "platform/net/WireCodec.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform::net {
namespace {

// These numbers are the wire format itself. A packed array leaves four bits for a tag, so none may
// go above 15, and ReadValue takes kFloatArray as the highest, so a tag added after it must move
// that bound.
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
  kArray = 10,  // each element with its own tag
  kMap = 11,
  kPackedArray = 12,  // the elements' tags packed two to a byte, then their bodies
  kFloatArray = 13,   // floats only: the count, then the raw floats
};

// Seven bits at a time, lowest first, with the top bit set on each byte but the last. 300 gives
// 0xAC, leaves 2 after the shift, and ends with 0x02; zero is the single byte 0x00.
void PutVarint(std::uint64_t v, Bytes& out) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Copies the bytes as they lie in memory, which the assertion makes the same as the wire's order:
// an int32 of 5 becomes 05 00 00 00.
template <class T>
void PutFixed(T v, Bytes& out) {
  static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
  std::uint8_t raw[sizeof(T)];
  std::memcpy(raw, &v, sizeof(T));
  out.insert(out.end(), raw, raw + sizeof(T));
}

void PutText(const std::string& s, Bytes& out) {
  PutVarint(s.size(), out);
  out.insert(out.end(), s.begin(), s.end());
}

// The body size of a value of fixed size, by tag; -1 for the others.
constexpr int FixedSize(std::uint8_t tag) {
  switch (tag) {
    case kNull:
    case kFalse:
    case kTrue:
      return 0;
    case kByte:
      return 1;
    case kInt32:
    case kFloat:
      return 4;
    case kInt64:
    case kDouble:
      return 8;
    // Halves of 14 and 15 in a packed array's tags name no type and land here too, so the checking
    // loop hands them to ReadBody, which refuses them.
    default:
      return -1;
  }
}

bool AllFloats(const Array& a) {
  return std::all_of(a.begin(), a.end(), [](const Value& v) { return v.Is<float>(); });
}

// An array's tag says which of its three forms follows.
std::uint8_t ArrayTag(const Array& a) {
  // all_of holds for an empty array, which would otherwise go out as a float array; it is written
  // plainly as 0A 00.
  if (a.empty()) return kArray;
  return AllFloats(a) ? kFloatArray : kPackedArray;
}

// The tag alone carries null and the booleans, so BodyWriter must write nothing for exactly these.
// A new ValueType needs a case here, a body there and a branch in ReadBody.
std::uint8_t TagOf(const Value& value) {
  switch (value.Type()) {
    case ValueType::Null:
      return kNull;
    case ValueType::Bool:
      return *value.As<bool>() ? kTrue : kFalse;
    case ValueType::Byte:
      return kByte;
    case ValueType::Int32:
      return kInt32;
    case ValueType::Int64:
      return kInt64;
    case ValueType::Float:
      return kFloat;
    case ValueType::Double:
      return kDouble;
    case ValueType::Text:
      return kText;
    case ValueType::Bytes:
      return kBytes;
    case ValueType::Array:
      return ArrayTag(*value.As<Array>());
    case ValueType::Map:
      return kMap;
  }
  return kNull;
}

// Declared early because a map's values need their own tags, so BodyWriter calls back into Write.
void Write(const Value& value, Bytes& out);

// What follows a value's tag; null and the booleans are their tag alone.
struct BodyWriter {
  Bytes& out;
  void operator()(std::monostate) const {}
  void operator()(bool) const {}
  void operator()(std::uint8_t b) const { out.push_back(b); }
  void operator()(std::int32_t i) const { PutFixed(i, out); }
  void operator()(std::int64_t i) const { PutFixed(i, out); }
  void operator()(float f) const { PutFixed(f, out); }
  void operator()(double d) const { PutFixed(d, out); }
  void operator()(const std::string& s) const { PutText(s, out); }
  void operator()(const Bytes& b) const {
    PutVarint(b.size(), out);
    out.insert(out.end(), b.begin(), b.end());
  }
  // A packed array puts its elements' tags two to a byte (the first in the low half), then
  // their bodies; an array of floats alone is its raw floats.
  void operator()(const Array& a) const {
    PutVarint(a.size(), out);
    // TagOf has announced the form already; asking ArrayTag again on the same array keeps body and
    // tag in step.
    const std::uint8_t tag = ArrayTag(a);
    if (tag == kFloatArray) {
      for (const Value& v : a) PutFixed(*v.As<float>(), out);
      return;
    }
    if (tag != kPackedArray) return;
    // Kept as an index, not a pointer, since the bodies appended below may make the buffer move.
    const std::size_t tags = out.size();
    // Three elements take two tag bytes. They start as zero so that the tags can be or-ed in, and
    // the spare high half of an odd count stays zero, as ReadPackedArray demands.
    out.resize(tags + (a.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
      // For [true, int32 5] the tags 2 and 4 share the byte 0x42, and the whole array is 0C 02 42
      // 05 00 00 00.
      out[tags + i / 2] |= static_cast<std::uint8_t>(TagOf(a[i]) << (i % 2 * 4));
      // Visits the element directly instead of calling Write, which would put its tag a second
      // time.
      std::visit(*this, a[i].Raw());
    }
  }
  void operator()(const Map& m) const {
    PutVarint(m.size(), out);
    for (const auto& [k, v] : m) {
      PutText(k, out);
      Write(v, out);
    }
  }
};

void Write(const Value& value, Bytes& out) {
  out.push_back(TagOf(value));
  std::visit(BodyWriter{out}, value.Raw());
}

// Reads values strictly; with kBuild false it checks them the same way without building them
// (a relay passing a client's values on as they came).
template <bool kBuild>
class Decoder {
 public:
  Decoder(std::span<const std::uint8_t> data, const WireLimits& limits, DecodeError& error)
      : data_(data), limits_(limits), error_(error) {}

  bool Run(Value& out, std::size_t depth = 1) {
    // `depth` is the nesting level of this value, so a caller checking a part of a message can
    // count the containers around it. The value must end exactly where the data does.
    if (!ReadValue(out, depth)) return false;
    if (pos_ != data_.size())
      return Fail(DecodeStatus::TrailingBytes, fmt::format("{} bytes after the value", data_.size() - pos_));
    return true;
  }

 private:
  // Records the current position, so readers check before they move `pos_` when the offset should
  // point at the start of what is wrong. Returning false lets callers fail in one statement.
  bool Fail(DecodeStatus status, std::string message) {
    error_.status = status;
    error_.offset = pos_;
    error_.message = std::move(message);
    return false;
  }

  std::size_t Remaining() const { return data_.size() - pos_; }

  // The reverse of PutVarint: AC 02 gives 0x2C plus 2 << 7, which is 300. A length has just one
  // accepted spelling, so equal values cannot differ in their length bytes.
  bool ReadVarint(std::uint32_t& out) {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (pos_ >= data_.size()) return Fail(DecodeStatus::Truncated, "length cut short");
      std::uint8_t b = data_[pos_++];
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) {
        // The fifth byte is shifted by 28 and can bring seven bits, reaching 35 in all; hence the
        // 64-bit sum and this test.
        if (v > 0xffffffffu) return Fail(DecodeStatus::BadLength, "length above 32 bits");
        // A last byte of zero adds nothing: 80 00 would be another way to write 0. A lone 00 is
        // the proper zero.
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
    // Copied rather than cast, because a number can start at an odd address in the data.
    std::memcpy(&out, data_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }

  // A length-prefixed UTF-8 text, as a view into the data.
  bool ReadText(std::string_view& out, std::size_t maxBytes, const char* what) {
    std::uint32_t n = 0;
    if (!ReadVarint(n)) return false;
    if (n > maxBytes)
      return Fail(DecodeStatus::TextTooLong, fmt::format("{} of {} bytes (limit {})", what, n, maxBytes));
    if (n > Remaining()) return Fail(DecodeStatus::Truncated, fmt::format("{} cut short", what));
    out = std::string_view(reinterpret_cast<const char*>(data_.data() + pos_), n);
    // Tested before `pos_` moves, so the error's offset is the first byte of the text.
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

  bool ReadValue(Value& out, std::size_t depth) {
    if (pos_ >= data_.size()) return Fail(DecodeStatus::Truncated, "value expected");
    const std::uint8_t tag = data_[pos_];
    // The tag is still unread here, so the offset reported is its own. Values of fixed size and
    // containers alike go on to ReadBody.
    if (tag > kFloatArray) return Fail(DecodeStatus::UnknownTag, fmt::format("unknown type tag {}", tag));
    ++pos_;
    return ReadBody(tag, out, depth);
  }

  // Stores a value read, when building.
  template <class T>
  static bool Put(Value& out, T v) {
    if constexpr (kBuild) out = Value(v);
    return true;
  }

  template <class T>
  bool ReadNumber(Value& out) {
    T v{};
    return ReadFixed(v) && Put(out, v);
  }

  // The value that follows `tag` (read already, on its own or packed in an array's tags).
  bool ReadBody(std::uint8_t tag, Value& out, std::size_t depth) {
    switch (tag) {
      case kNull:
        return Put(out, nullptr);
      case kFalse:
        return Put(out, false);
      case kTrue:
        return Put(out, true);
      case kByte:
        return ReadNumber<std::uint8_t>(out);
      case kInt32:
        return ReadNumber<std::int32_t>(out);
      case kInt64:
        return ReadNumber<std::int64_t>(out);
      case kFloat:
        return ReadNumber<float>(out);
      case kDouble:
        return ReadNumber<double>(out);
      case kText: {
        std::string_view text;
        if (!ReadText(text, limits_.maxTextBytes, "text")) return false;
        if constexpr (kBuild) out = Value(std::string(text));
        return true;
      }
      case kBytes: {
        std::uint32_t n = 0;
        if (!ReadVarint(n)) return false;
        // Byte arrays share the TextTooLong status with texts and keys; the message tells them
        // apart.
        if (n > limits_.maxBytesLength)
          return Fail(DecodeStatus::TextTooLong,
                      fmt::format("byte array of {} bytes (limit {})", n, limits_.maxBytesLength));
        if (n > Remaining()) return Fail(DecodeStatus::Truncated, "byte array cut short");
        if constexpr (kBuild)
          out = Value(Bytes(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                            data_.begin() + static_cast<std::ptrdiff_t>(pos_ + n)));
        pos_ += n;
        return true;
      }
      case kArray:
        return ReadArray(out, depth);
      case kPackedArray:
        return ReadPackedArray(out, depth);
      case kFloatArray:
        return ReadFloatArray(out, depth);
      case kMap:
        return ReadMap(out, depth);
      default:
        // ReadValue has refused larger tags before, so this is reached through a packed array,
        // whose halves can hold 14 or 15.
        return Fail(DecodeStatus::UnknownTag, fmt::format("unknown type tag {}", tag));
    }
  }

  bool ReadArray(Value& out, std::size_t depth) {
    // Tested on entering a container, not on scalars: with a limit of 16 the sixteenth nested
    // array is read and may hold numbers, while a seventeenth is refused. This also bounds the
    // recursion.
    if (depth > limits_.maxDepth)
      return Fail(DecodeStatus::TooDeep, fmt::format("nested deeper than {}", limits_.maxDepth));
    std::uint32_t n = 0;
    if (!ReadCount(n, "array")) return false;
    if constexpr (!kBuild) {
      for (std::uint32_t i = 0; i < n; ++i)
        if (!ReadValue(out, depth + 1)) return false;
      return true;
    }
    // Allocated only now that ReadCount has held `n` against both the limit and the bytes left.
    Array a(n);
    for (Value& v : a)
      if (!ReadValue(v, depth + 1)) return false;
    out = Value(std::move(a));
    return true;
  }

  bool ReadPackedArray(Value& out, std::size_t depth) {
    if (depth > limits_.maxDepth)
      return Fail(DecodeStatus::TooDeep, fmt::format("nested deeper than {}", limits_.maxDepth));
    std::uint32_t n = 0;
    // ReadCount would not do here: five booleans take three tag bytes and no bodies, so the count
    // may exceed the bytes left. The tag bytes are measured instead.
    if (!ReadVarint(n)) return false;
    if (n > limits_.maxCount)
      return Fail(DecodeStatus::TooMany, fmt::format("array of {} elements (limit {})", n, limits_.maxCount));
    const std::size_t tagBytes = (static_cast<std::size_t>(n) + 1) / 2;
    if (tagBytes > Remaining())
      return Fail(DecodeStatus::Truncated, fmt::format("tags of an array of {} elements cut short", n));
    const std::size_t tags = pos_;
    // An odd count has at least one tag byte, whose high half belongs to no element; demanding
    // zero keeps a single encoding for each such array.
    if (n % 2 == 1 && data_[tags + tagBytes - 1] >> 4 != 0)
      return Fail(DecodeStatus::BadLength, "an array's unused tag half is not zero");
    pos_ += tagBytes;
    // Element 3 is in the second tag byte, shifted down by 4; element 2 is in the same byte,
    // unshifted.
    auto tag = [&](std::size_t i) {
      return static_cast<std::uint8_t>(data_[tags + i / 2] >> (i % 2 * 4) & 0x0f);
    };
    if constexpr (!kBuild) {
      // Numbers and booleans, most of a stream, are only stepped over.
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t t = tag(i);
        // The sizes in FixedSize must match what ReadNumber consumes, or Check and Decode would
        // disagree about the same bytes.
        if (const int size = FixedSize(t); size >= 0) {
          if (Remaining() < static_cast<std::size_t>(size))
            return Fail(DecodeStatus::Truncated, fmt::format("{}-byte number cut short", size));
          pos_ += static_cast<std::size_t>(size);
        } else if (!ReadBody(t, out, depth + 1)) {
          return false;
        }
      }
      return true;
    }
    Array a(n);
    for (std::size_t i = 0; i < n; ++i)
      if (!ReadBody(tag(i), a[i], depth + 1)) return false;
    out = Value(std::move(a));
    return true;
  }

  bool ReadFloatArray(Value& out, std::size_t depth) {
    if (depth > limits_.maxDepth)
      return Fail(DecodeStatus::TooDeep, fmt::format("nested deeper than {}", limits_.maxDepth));
    std::uint32_t n = 0;
    if (!ReadVarint(n)) return false;
    if (n > limits_.maxCount)
      return Fail(DecodeStatus::TooMany,
                  fmt::format("float array of {} elements (limit {})", n, limits_.maxCount));
    // One test covers the whole array, so the ReadFixed calls below cannot fail and their result
    // is not looked at.
    if (static_cast<std::size_t>(n) * sizeof(float) > Remaining())
      return Fail(DecodeStatus::Truncated, fmt::format("float array of {} elements cut short", n));
    if constexpr (!kBuild) {
      pos_ += n * sizeof(float);
      return true;
    }
    Array a;
    a.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      float f = 0.0f;
      ReadFixed(f);
      a.emplace_back(f);
    }
    out = Value(std::move(a));
    return true;
  }

  bool ReadMap(Value& out, std::size_t depth) {
    if (depth > limits_.maxDepth)
      return Fail(DecodeStatus::TooDeep, fmt::format("nested deeper than {}", limits_.maxDepth));
    std::uint32_t n = 0;
    if (!ReadCount(n, "map")) return false;
    Map m;
    std::vector<std::string_view> keys;  // checked for repeats once all are read
    for (std::uint32_t i = 0; i < n; ++i) {
      std::string_view key;
      if (!ReadText(key, limits_.maxKeyBytes, "map key")) return false;
      if constexpr (kBuild) {
        Value v;
        if (!ReadValue(v, depth + 1)) return false;
        // Building, a repeat is noticed as soon as its value is read; checking, after the last
        // entry. Both refuse the map, but may report different errors if a later entry is bad too.
        if (!m.emplace(std::string(key), std::move(v)).second)
          return Fail(DecodeStatus::DuplicateKey, "map key repeated");
      } else {
        if (!ReadValue(out, depth + 1)) return false;
        // The views point into `data_`, so remembering the keys copies no text.
        keys.push_back(key);
      }
    }
    if constexpr (kBuild) {
      out = Value(std::move(m));
    } else {
      // Sorting brings equal keys side by side, so one pass over neighbours finds a repeat.
      std::sort(keys.begin(), keys.end());
      if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
        return Fail(DecodeStatus::DuplicateKey, "map key repeated");
    }
    return true;
  }

  std::span<const std::uint8_t> data_;
  const WireLimits& limits_;
  DecodeError& error_;
  std::size_t pos_ = 0;
};

}  // namespace

// Neither the limits nor UTF-8 are checked when writing; a value beyond them encodes, and Decode
// refuses the result.
void Encode(const Value& value, Bytes& out) { Write(value, out); }

Bytes Encode(const Value& value) {
  Bytes out;
  Encode(value, out);
  return out;
}

namespace {

// The whole-message checks, then one value of `data` at `depth`.
template <bool kBuild>
bool Read(std::span<const std::uint8_t> data, const WireLimits& limits, std::size_t depth, Value& out,
          DecodeError& error) {
  // Cleared first, so an error object used before does not keep its old status after a success.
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
  return Decoder<kBuild>(data, limits, error).Run(out, depth);
}

}  // namespace

// Go by the result, not by `out`: when bytes follow a complete value, `out` has been filled before
// the call returns false.
bool Decode(std::span<const std::uint8_t> data, const WireLimits& limits, Value& out, DecodeError& error) {
  return Read<true>(data, limits, 1, out, error);
}

bool Check(std::span<const std::uint8_t> data, const WireLimits& limits, std::size_t depth,
           DecodeError& error) {
  // Only fills the parameter; with kBuild false nothing is stored in it.
  Value scratch;
  return Read<false>(data, limits, depth, scratch, error);
}

// Looks at the first byte alone and says nothing of whether the rest decodes.
bool IsEncodedArray(std::span<const std::uint8_t> data) {
  return !data.empty() && (data[0] == kArray || data[0] == kPackedArray || data[0] == kFloatArray);
}

// Reads each sequence into a code point and judges it: E2 82 AC starts as 2, becomes 0x82, then
// 0x20AC, and passes. An empty text is valid.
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
    // C0 and C1 could only begin overlong forms and F5 upwards only values past U+10FFFF, so they
    // match no branch, as do stray continuation bytes.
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
    // A sequence cut off by the end is refused before its missing bytes are read.
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3f);
    }
    // What the lead byte cannot rule out: E0 80 80 gives 0, far below 0x800, and F4 90 80 80 gives
    // 0x110000.
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10ffff ||
        (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += len;
  }
  return true;
}

// Indexed by the enumerator's number, so the names must keep the order of DecodeStatus and gain an
// entry with it.
const char* DecodeStatusName(DecodeStatus status) {
  static constexpr const char* names[] = {
      "ok",       "empty",    "too large",     "truncated",     "unknown tag",   "bad length",
      "too deep", "too many", "text too long", "invalid UTF-8", "duplicate key", "trailing bytes"};
  return names[static_cast<std::size_t>(status)];
}

}  // namespace platform::net
