#pragma once
// Where the game's client connects: a configured host, or a server started in-process
// on loopback when none is configured (online play on one machine with no set-up).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/net/EmbeddedServer.h"
#include "platform/net/RoomClient.h"

namespace platform::net {

struct NetworkSettings {
  // "host:port", or several nodes of one service as "host:port,host:port,..." (tried in a
  // random order); empty starts the embedded server.
  std::string server;
  std::string appId;  // the program's id unless the file names another
  std::string appVersion = "1";
  // Set by the file; otherwise the client keeps its own.
  std::optional<std::uint32_t> connectTimeoutMs;  // until the server has welcomed the client
  std::optional<std::uint32_t> timeoutMs;         // a silent server counts as lost after this
};

// "host:port" or "host" (the default port), or why the text is neither.
Result<HostPort> ParseHostPort(std::string_view text);
// Comma-separated host:port entries (at least one), or which entry is bad and why.
Result<std::vector<HostPort>> ParseServerList(std::string_view text);

// The network settings file: "key = value" lines (server, app_id, app_version,
// connect_timeout_ms, timeout_ms), '#' comments.
// Keys the file leaves out keep their value in `defaults`; a bad line fails the whole file.
Result<NetworkSettings> ParseNetworkSettings(std::string_view text, NetworkSettings defaults);

// `base` pointed at the server of `settings`; starts `embedded` on loopback when none is set.
Result<ClientSettings> ResolveClientSettings(const NetworkSettings& settings,
                                             std::unique_ptr<EmbeddedServer>& embedded,
                                             ClientSettings base = {});

}  // namespace platform::net
