#pragma once
// Bounds the decoder enforces on every message from the outside.
#include <cstddef>

namespace tc::net {

struct WireLimits {
  std::size_t maxMessageBytes = 32 * 1024;  // whole encoded message
  std::size_t maxDepth = 16;                // nested arrays and maps
  std::size_t maxCount = 4096;              // elements of one array or map
  std::size_t maxTextBytes = 8 * 1024;      // one text
  std::size_t maxKeyBytes = 256;            // one map key
  std::size_t maxBytesLength = 16 * 1024;   // one byte array (a car record travels in one)
};

// What a client accepts from the server: a room's join snapshot lists every member
// with its properties, so it may be far larger than any client's message.
inline constexpr std::size_t kMaxServerMessageBytes = 4 * 1024 * 1024;
inline WireLimits ServerMessageLimits() {
  WireLimits limits;
  limits.maxMessageBytes = kMaxServerMessageBytes;
  return limits;
}

}  // namespace tc::net
