#pragma once
// Bounds the decoder enforces on every message from the outside.
#include <cstddef>

namespace platform::net {

struct WireLimits {
  std::size_t maxMessageBytes = 32 * 1024;  // whole encoded message
  std::size_t maxDepth = 16;                // nested arrays and maps
  std::size_t maxCount = 4096;              // elements of one array or map
  std::size_t maxTextBytes = 8 * 1024;      // one text
  std::size_t maxKeyBytes = 256;            // one map key
  std::size_t maxBytesLength = 16 * 1024;   // one byte array (a car record travels in one)
};

// Room on top of a client's message for what the server wraps around it when relaying
// (sender, owner, keys): the server's packets never exceed the message limit plus this.
inline constexpr std::size_t kRelayEnvelopeBytes = 1024;
// Largest message limit a server may be configured with.
inline constexpr std::size_t kMaxConfigurableMessageBytes = 64 * 1024;
// What a client accepts from any server.
inline constexpr std::size_t kMaxServerMessageBytes = kMaxConfigurableMessageBytes + kRelayEnvelopeBytes;
inline WireLimits ServerMessageLimits() {
  WireLimits limits;
  limits.maxMessageBytes = kMaxServerMessageBytes;
  return limits;
}

}  // namespace platform::net
