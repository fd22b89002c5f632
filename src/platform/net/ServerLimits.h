#pragma once
// What a public room server allows each client; all set from the command line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/WireLimits.h"

namespace platform::net {

struct ServerLimits {
  std::string appId;             // clients of another app are refused (the program sets it)
  std::string appVersion = "1";  // clients of another version are refused
  WireLimits wire;               // per-message decoding bounds
  std::size_t maxClients = 512;
  std::size_t maxPeersPerAddress = 16;
  std::int64_t helloTimeoutMs = 5000;  // a connection must say hello by then
  std::size_t maxRooms = 1000;
  double messagesPerSecond = 400.0;  // per client, refilled continuously
  double messageBurst = 800.0;
  double bytesPerSecond = 256.0 * 1024.0;
  double byteBurst = 512.0 * 1024.0;
  std::size_t maxQueuedBytes = 1024 * 1024;  // unsent data towards one client
  std::size_t maxInstantiationBytes = 16 * 1024;
  std::size_t maxPropertiesBytes = 16 * 1024;  // all properties of one room or one player
  std::size_t maxNameBytes = 64;               // room names, nick names, method and template names
  std::int64_t maxEmptyRoomTtlMs = 300000;
  std::int64_t maxPlayerTtlMs = 300000;
};

}  // namespace platform::net
