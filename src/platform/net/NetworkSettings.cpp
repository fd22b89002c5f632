/*
 * Turns settings text into the host and port a client should connect to. Parsing works on views
 * into the caller's text and writes its outputs only on success, so a failed parse leaves earlier
 * values in place. Resolving then either parses the configured server or starts one in-process and
 * passes on the port it took.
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

}  // namespace

bool ParseHostPort(std::string_view text, std::string& host, std::uint16_t& port, std::string& error) {
  text = Trim(text);
  // Splits at the last colon, and the host check then refuses a colon that is left over: "a:b:80"
  // gives the host part "a:b" and fails.
  std::size_t colon = text.rfind(':');
  std::string_view hostPart = colon == std::string_view::npos ? text : text.substr(0, colon);
  if (hostPart.empty() || hostPart.find_first_of(" /:") != std::string_view::npos) {
    error = fmt::format("\"{}\" is not host:port", text);
    return false;
  }
  std::uint16_t parsed = kDefaultPort;
  if (colon != std::string_view::npos) {
    std::string_view portPart = text.substr(colon + 1);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), value);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // refuses "80x". An empty port fails through ec, and 70000 fits the unsigned but not the
    // 16-bit port.
    if (ec != std::errc() || end != portPart.data() + portPart.size() || value == 0 || value > 65535) {
      error = fmt::format("\"{}\" is not a port (1-65535)", portPart);
      return false;
    }
    parsed = static_cast<std::uint16_t>(value);
  }
  host = std::string(hostPart);
  port = parsed;
  return true;
}

bool ParseNetworkSettings(std::string_view text, NetworkSettings& out, std::string& error) {
  // Starts from the caller's values, so keys missing from the text keep them. A key given twice
  // takes its last value.
  NetworkSettings result = out;
  int lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      error = fmt::format("line {}: expected key = value", lineNumber);
      return false;
    }
    std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "server") {
      std::string host;
      std::uint16_t port = 0;
      // Only checks the address; the text itself is stored and parsed again in
      // ResolveClientSettings. An empty value is let through because it selects the embedded
      // server.
      if (!value.empty() && !ParseHostPort(value, host, port, error)) {
        error = fmt::format("line {}: {}", lineNumber, error);
        return false;
      }
      result.server = std::string(value);
    } else if (key == "app_id") {
      result.appId = std::string(value);
    } else if (key == "app_version") {
      result.appVersion = std::string(value);
    } else {
      error = fmt::format("line {}: unknown key \"{}\"", lineNumber, key);
      return false;
    }
  }
  out = std::move(result);
  return true;
}

bool ResolveClientSettings(const NetworkSettings& settings, std::unique_ptr<EmbeddedServer>& embedded,
                           ClientSettings& out, std::string& error) {
  out.appId = settings.appId;
  out.appVersion = settings.appVersion;
  if (!settings.server.empty()) return ParseHostPort(settings.server, out.host, out.port, error);
  // A server kept from an earlier call is reused, so repeated calls do not start a second one.
  if (!embedded) {
    embedded = std::make_unique<EmbeddedServer>();
    ServerConfig config;
    config.bindAddress = "127.0.0.1";
    config.port = 0;
    config.limits.appId = settings.appId;
    config.limits.appVersion = settings.appVersion;
    if (!embedded->Start(config, error)) {
      // Back to null, so that the next call tries to start a server again.
      embedded.reset();
      return false;
    }
  }
  out.host = "127.0.0.1";
  // Port 0 was asked for, so the real number is known only after Start.
  out.port = embedded->Port();
  return true;
}

}  // namespace platform::net
