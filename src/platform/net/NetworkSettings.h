#pragma once
// Where the game's client connects: a configured host, or a server started in-process
// on loopback when none is configured (online play on one machine with no set-up).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/EmbeddedServer.h"
#include "platform/net/RoomClient.h"

namespace platform::net {

struct NetworkSettings {
  std::string server;  // "host:port"; empty starts the embedded server
  std::string appId;   // the program's id unless the file names another
  std::string appVersion = "1";
};

// "host:port" or "host" (the default port); false with `error` when malformed.
bool ParseHostPort(std::string_view text, std::string& host, std::uint16_t& port, std::string& error);

// The network settings file: "key = value" lines (server, app_id, app_version), '#' comments.
bool ParseNetworkSettings(std::string_view text, NetworkSettings& out, std::string& error);

// Client settings for `settings`; starts `embedded` on loopback when no server is set.
bool ResolveClientSettings(const NetworkSettings& settings, std::unique_ptr<EmbeddedServer>& embedded,
                           ClientSettings& out, std::string& error);

}  // namespace platform::net
