/*
 * Turns the server's cluster command line into checked settings. AddClusterOptions binds the
 * options to a ClusterOptions that the parse fills, CheckClusterOptions then refuses bad or
 * incomplete combinations, and RegistryConfig and ResolveAdvertised derive the registry's settings
 * and the address clients are sent to. Failures come back as results whose text names the option
 * concerned. RegistryConfig also changes the process: a password taken from the environment is
 * removed there, so a second call would not find it again.
 */
#include "ClusterOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <fstream>

namespace server {
namespace {

// Node ids and the prefix end up in Redis keys and in logs: keep them plain.
bool PlainName(const std::string& text) {
  if (text.empty() || text.size() > 64) return false;
  // The cast matters: isalnum is undefined for the negative values a plain char can hold.
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

// Splits at the last colon, so the host may hold colons itself: "::1:7000" gives host "::1" and
// port 7000. A text that starts with its last colon, such as ":7000", has no host and fails.
platform::Result<Advertised> ParseHostPort(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0)
    return platform::Fail("--advertise '" + text + "': expected HOST:PORT");
  Advertised advertised;
  advertised.host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  // Parsed wider than 16 bits so the range check comes before the cast: 70000 is refused, where a
  // bare cast would turn it into 4464. The end test refuses trailing text such as "7000x".
  unsigned value = 0;
  auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (error != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535)
    return platform::Fail("--advertise '" + text + "': the port must be a number from 1 to 65535");
  advertised.port = static_cast<std::uint16_t>(value);
  return advertised;
}

bool AnyAddress(const std::string& host) {
  return host.empty() || host == "0.0.0.0" || host == "::" || host == "*";
}

}  // namespace

void AddClusterOptions(CLI::App& app, ClusterOptions& options) {
  app.add_option("--registry", options.registry,
                 "Cluster mode: the shared room registry, redis://HOST:PORT or unix:PATH");
  app.add_option("--node-id", options.nodeId, "This node's id in the cluster");
  app.add_option("--advertise", options.advertise,
                 "HOST:PORT clients are sent to for this node (needed when bound to every interface)");
  app.add_option("--registry-prefix", options.prefix, "Prefix of the registry's keys")->capture_default_str();
  app.add_option(
      "--registry-password-file", options.passwordFile,
      std::string("File holding the registry's password (or set ") + kRegistryPasswordVariable + ")");
  app.add_flag("--cluster-status", options.status, "Print the cluster's nodes and rooms, then exit");
}

platform::Result<void> CheckClusterOptions(const ClusterOptions& options) {
  if (!options.Enabled()) {
    if (!options.nodeId.empty() || !options.advertise.empty() || !options.passwordFile.empty() ||
        options.status)
      return platform::Fail(
          "--node-id, --advertise, --registry-password-file and --cluster-status need --registry");
    return {};
  }
  if (auto endpoint = platform::netcluster::RedisEndpoint::Parse(options.registry); !endpoint)
    return platform::Fail("--registry " + endpoint.Error());
  if (!PlainName(options.prefix))
    return platform::Fail("--registry-prefix must be 1 to 64 letters, digits, '-', '_' or '.'");
  // A status query does not join the cluster, so it needs neither a node id nor an address.
  if (options.status) return {};
  if (!PlainName(options.nodeId))
    return platform::Fail("cluster mode needs --node-id: 1 to 64 letters, digits, '-', '_' or '.'");
  if (!options.advertise.empty()) {
    auto advertised = ParseHostPort(options.advertise);
    if (!advertised) return advertised.AsFailure();
    if (AnyAddress(advertised->host))
      return platform::Fail("--advertise must name an address clients can reach, not " + advertised->host);
  }
  return {};
}

platform::Result<Advertised> ResolveAdvertised(const ClusterOptions& options, const std::string& bindAddress,
                                               std::uint16_t boundPort) {
  // A wildcard host is not tested for here; CheckClusterOptions must have refused it earlier.
  if (!options.advertise.empty()) return ParseHostPort(options.advertise);
  if (AnyAddress(bindAddress))
    return platform::Fail("bound to every interface (" + (bindAddress.empty() ? "*" : bindAddress) +
                          "), this node cannot tell clients where to reach it: give --advertise HOST:PORT");
  return Advertised{bindAddress, boundPort};
}

platform::Result<platform::netcluster::RedisRegistryConfig> RegistryConfig(const ClusterOptions& options) {
  auto endpoint = platform::netcluster::RedisEndpoint::Parse(options.registry);
  if (!endpoint) return platform::Fail("--registry " + endpoint.Error());
  platform::netcluster::RedisRegistryConfig config;
  config.endpoint = *endpoint;
  config.prefix = options.prefix;
  // The file wins over the environment variable, and its first line alone is the password.
  if (!options.passwordFile.empty()) {
    std::ifstream file(options.passwordFile);
    if (!file || !std::getline(file, config.password))
      return platform::Fail("--registry-password-file " + options.passwordFile +
                            ": cannot read a password from it");
    // getline drops the newline but keeps the carriage return of a CRLF file, which would
    // otherwise become part of the password.
    if (!config.password.empty() && config.password.back() == '\r') config.password.pop_back();
    if (config.password.empty())
      return platform::Fail("--registry-password-file " + options.passwordFile + ": the first line is empty");
  } else if (const char* fromEnvironment = std::getenv(kRegistryPasswordVariable)) {
    // Copied before unsetenv, because the pointer from getenv need not stay valid once the
    // variable is gone.
    config.password = fromEnvironment;
    unsetenv(kRegistryPasswordVariable);
  }
  return config;
}

}  // namespace server
