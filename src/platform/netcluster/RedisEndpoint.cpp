/*
 * Parses a registry address into an endpoint and prints it back for messages. The prefix picks the
 * form: a unix path is taken whole, a TCP address is split into host and port. Failures come back
 * as a Result with text for the user.
 */
#include "platform/netcluster/RedisEndpoint.h"

#include <charconv>

namespace platform::netcluster {

std::string RedisEndpoint::Describe() const {
  return IsUnix() ? "unix:" + socketPath : "redis://" + host + ":" + std::to_string(port);
}

Result<RedisEndpoint> RedisEndpoint::Parse(const std::string& text) {
  constexpr std::string_view kUnix = "unix:";
  constexpr std::string_view kTcp = "redis://";
  RedisEndpoint endpoint;
  if (text.starts_with(kUnix)) {
    endpoint.socketPath = text.substr(kUnix.size());
    if (endpoint.socketPath.empty()) return Fail("'" + text + "': unix: needs a socket path");
    return endpoint;
  }
  if (!text.starts_with(kTcp)) return Fail("'" + text + "': expected redis://HOST:PORT or unix:PATH");
  std::string rest = text.substr(kTcp.size());
  if (rest.find('@') != std::string::npos)
    return Fail(
        "the registry address must not hold a password: use --registry-password-file or "
        "TIDECROSS_REGISTRY_PASSWORD");
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  // The last colon is the one before the port. With none, substr takes the whole text as host and
  // the port keeps its default.
  const std::size_t colon = rest.rfind(':');
  endpoint.host = rest.substr(0, colon);
  if (colon != std::string::npos) {
    const std::string port = rest.substr(colon + 1);
    // The end must be reached as well, or "6379x" would pass as 6379.
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), endpoint.port);
    if (error != std::errc{} || end != port.data() + port.size() || endpoint.port < 1 ||
        endpoint.port > 65535)
      return Fail("redis://" + rest + ": the port must be a number from 1 to 65535");
  }
  if (endpoint.host.size() > 2 && endpoint.host.front() == '[' && endpoint.host.back() == ']')
    endpoint.host = endpoint.host.substr(1, endpoint.host.size() - 2);  // [::1]:6379
  if (endpoint.host.empty()) return Fail("'" + text + "': redis:// needs a host");
  return endpoint;
}

}  // namespace platform::netcluster
