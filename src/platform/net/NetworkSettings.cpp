/*
 * Turns the text of a settings file into NetworkSettings and those into the ClientSettings a
 * client connects with. ParseNetworkSettings reads key = value lines and checks a server list
 * through ParseServerList, which hands each entry to ParseHostPort. The list is stored as text, so
 * ResolveClientSettings parses it again. With no server named, it starts or reuses an
 * EmbeddedServer on loopback and points the client there.
 */
#include "platform/net/NetworkSettings.h"

#include <fmt/format.h>

#include <charconv>

namespace platform::net {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Milliseconds between 100 ms (below that a busy frame reads as a lost server) and 10 minutes.
Result<std::uint32_t> ParseTimeout(std::string_view text) {
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not a digit, so the end must be compared too:
  // "500ms" parses as 500 but is refused.
  if (ec != std::errc() || end != text.data() + text.size() || value < 100 || value > 600000)
    return Fail(fmt::format("\"{}\" is not a time in milliseconds (100-600000)", text));
  return value;
}

}  // namespace

Result<HostPort> ParseHostPort(std::string_view text) {
  text = Trim(text);
  // Splitting at the last colon leaves any earlier one in the host part, which is then refused:
  // "::1" gives the host ":". Without a colon the default port applies, but "host:" fails on its
  // empty port.
  std::size_t colon = text.rfind(':');
  std::string_view hostPart = colon == std::string_view::npos ? text : text.substr(0, colon);
  if (hostPart.empty() || hostPart.find_first_of(" /:") != std::string_view::npos)
    return Fail(fmt::format("\"{}\" is not host:port", text));
  std::uint16_t parsed = kDefaultPort;
  if (colon != std::string_view::npos) {
    std::string_view portPart = text.substr(colon + 1);
    // Wider than a port, so that 70000 is seen as out of range instead of wrapping to 4464.
    unsigned value = 0;
    auto [end, ec] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), value);
    if (ec != std::errc() || end != portPart.data() + portPart.size() || value == 0 || value > 65535)
      return Fail(fmt::format("\"{}\" is not a port (1-65535)", portPart));
    parsed = static_cast<std::uint16_t>(value);
  }
  return HostPort{std::string(hostPart), parsed};
}

Result<std::vector<HostPort>> ParseServerList(std::string_view text) {
  std::vector<HostPort> servers;
  // For "a,b:7000" the first entry is "a", start becomes 2 and the rest is "b:7000". A trailing
  // comma leaves an empty last entry, which fails as a bad address.
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    const std::string_view entry =
        text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    Result<HostPort> address = ParseHostPort(entry);
    // A list of one reports the plain address error, while longer lists say which server is wrong.
    if (!address && comma == std::string_view::npos && servers.empty()) return address.AsFailure();
    if (!address) return Fail(fmt::format("server {} of the list: {}", servers.size() + 1, address.Error()));
    servers.push_back(std::move(*address));
    if (comma == std::string_view::npos) return servers;
    start = comma + 1;
  }
}

Result<NetworkSettings> ParseNetworkSettings(std::string_view text, NetworkSettings defaults) {
  NetworkSettings result = std::move(defaults);
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    // Trim also drops the '\r' of Windows line ends. A '#' starts a comment only at the front of a
    // line; after a value it is part of that value.
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    // The first '=' splits the line, so a value may contain more of them. When a key is repeated,
    // the last line wins.
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return Fail(fmt::format("line {}: expected key = value", lineNumber));
    std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "server") {
      if (value.empty()) {
        // An empty value overrides a default server and so selects the embedded one in
        // ResolveClientSettings.
        result.server.clear();
        continue;
      }
      if (Result<std::vector<HostPort>> servers = ParseServerList(value); !servers)
        return Fail(fmt::format("line {}: {}", lineNumber, servers.Error()));
      result.server = std::string(value);
    } else if (key == "app_id") {
      result.appId = std::string(value);
    } else if (key == "app_version") {
      result.appVersion = std::string(value);
    } else if (key == "connect_timeout_ms" || key == "timeout_ms") {
      Result<std::uint32_t> ms = ParseTimeout(value);
      if (!ms) return Fail(fmt::format("line {}: {}: {}", lineNumber, key, ms.Error()));
      (key == "timeout_ms" ? result.timeoutMs : result.connectTimeoutMs) = *ms;
    } else {
      return Fail(fmt::format("line {}: unknown key \"{}\"", lineNumber, key));
    }
  }
  return result;
}

Result<ClientSettings> ResolveClientSettings(const NetworkSettings& settings,
                                             std::unique_ptr<EmbeddedServer>& embedded, ClientSettings base) {
  ClientSettings out = std::move(base);
  out.appId = settings.appId;
  out.appVersion = settings.appVersion;
  out.connectTimeoutMs = settings.connectTimeoutMs.value_or(out.connectTimeoutMs);
  out.timeoutMs = settings.timeoutMs.value_or(out.timeoutMs);
  if (!settings.server.empty()) {
    Result<std::vector<HostPort>> servers = ParseServerList(settings.server);
    if (!servers) return servers.AsFailure();
    out.host = servers->front().host;
    out.port = servers->front().port;
    out.moreServers.assign(servers->begin() + 1, servers->end());
    return out;
  }
  // The caller owns the server and must keep it as long as the client uses it. One that exists
  // already is reused with the limits it was started with.
  if (!embedded) {
    embedded = std::make_unique<EmbeddedServer>();
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    config.port = 0;
    config.limits.appId = settings.appId;
    config.limits.appVersion = settings.appVersion;
    if (Result<void> started = embedded->Start(config); !started) {
      // Left in place, the failed server would be taken for a usable one by the next call, which
      // would then skip Start.
      embedded.reset();
      return Fail("the room server on loopback would not start: " + started.Error());
    }
  }
  out.host = "127.0.0.1";
  out.port = embedded->Port();
  // Drops further servers carried over from `base`, since their addresses do not belong with the
  // loopback server.
  out.moreServers.clear();
  return out;
}

}  // namespace platform::net
