#pragma once
// Binary encoding of wire values: a tag byte per value, little-endian numbers, LEB128
// lengths. Arrays, where a car's stream travels, are written tighter: their elements' tags
// two to a byte (a boolean is its tag alone), and an array of floats as its raw floats.
// Decoding takes every form, is strict and never trusts a length it has not checked.
#include <cstdint>
#include <span>
#include <string>

#include "platform/net/Value.h"
#include "platform/net/WireLimits.h"

namespace platform::net {

enum class DecodeStatus : std::uint8_t {
  Ok,
  Empty,
  TooLarge,
  Truncated,
  UnknownTag,
  BadLength,
  TooDeep,
  TooMany,
  TextTooLong,
  InvalidUtf8,
  DuplicateKey,
  TrailingBytes,
};

struct DecodeError {
  DecodeStatus status = DecodeStatus::Ok;
  std::size_t offset = 0;  // byte where decoding stopped
  std::string message;     // what was wrong, for the log
};

// Appends the encoding of `value` to `out`.
void Encode(const Value& value, Bytes& out);
Bytes Encode(const Value& value);

// Decodes exactly one value filling all of `data`; false with `error` set otherwise.
bool Decode(std::span<const std::uint8_t> data, const WireLimits& limits, Value& out, DecodeError& error);

// Checks what Decode checks, without building the value: `data` is exactly one value that
// Decode would read when nested `depth` deep (an argument of a message is at depth 2).
bool Check(std::span<const std::uint8_t> data, const WireLimits& limits, std::size_t depth,
           DecodeError& error);
// True when `data` starts with an array's tag (any of its forms).
bool IsEncodedArray(std::span<const std::uint8_t> data);

// True when `text` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

const char* DecodeStatusName(DecodeStatus status);

}  // namespace platform::net
