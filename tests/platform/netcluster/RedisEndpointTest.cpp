// Registry addresses as the server's --registry takes them, and the reconnect schedule.
#include <gtest/gtest.h>

#include "platform/netcluster/ReconnectBackoff.h"
#include "platform/netcluster/RedisEndpoint.h"

namespace platform::netcluster {
namespace {

// Runs a table of address strings through the parser, then drives the reconnect schedule by hand
// through eight failures and a success. A row that parses gives the expected host, port and socket
// path; a refused row gives a fragment its error text must contain.
struct EndpointCase {
  const char* text;
  bool ok;
  const char* host;
  int port;
  const char* socket;
  const char* errorHas;
};

TEST(RedisEndpoint, ParsesTcpAndUnixAddressesAndRefusesTheRest) {
  // A row with no port expects 6379, and so does the unix row, because the port is compared there
  // too.
  const std::vector<EndpointCase> cases = {
      {"redis://127.0.0.1:6380", true, "127.0.0.1", 6380, "", ""},
      {"redis://cache.internal", true, "cache.internal", 6379, "", ""},
      {"redis://[::1]:7000/", true, "::1", 7000, "", ""},
      {"unix:/run/redis/redis.sock", true, "", 6379, "/run/redis/redis.sock", ""},
      {"unix:", false, "", 0, "", "socket path"},
      {"redis://:6379", false, "", 0, "", "needs a host"},
      {"redis://host:0", false, "", 0, "", "port"},
      {"redis://host:70000", false, "", 0, "", "port"},
      {"redis://host:12ab", false, "", 0, "", "port"},
      {"redis://:secret@host:6379", false, "", 0, "", "must not hold a password"},
      {"http://host:6379", false, "", 0, "", "expected redis://"},
      {"", false, "", 0, "", "expected redis://"},
  };
  for (const EndpointCase& c : cases) {
    Result<RedisEndpoint> parsed = RedisEndpoint::Parse(c.text);
    // A wrong verdict ends the test here, because the lines below read either the error or the
    // parsed parts, and only one of them fits.
    ASSERT_EQ(parsed.Ok(), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_NE(parsed.Error().find(c.errorHas), std::string::npos) << c.text << ": " << parsed.Error();
      EXPECT_EQ(parsed.Error().find("secret"), std::string::npos) << "a refused password is not echoed";
      continue;
    }
    EXPECT_EQ(parsed->host, c.host) << c.text;
    EXPECT_EQ(parsed->socketPath, c.socket) << c.text;
    EXPECT_EQ(parsed->port, c.port) << c.text;
  }
}

TEST(ReconnectBackoff, WaitsHalfASecondThenDoublesUpToTenAndStartsOverAfterSuccess) {
  ReconnectBackoff backoff;
  EXPECT_EQ(backoff.CurrentMs(), 0);
  std::vector<std::int64_t> waits;
  for (int i = 0; i < 8; ++i) waits.push_back(backoff.Failed());
  // 500 doubles four times to 8000; the next doubling would be 16000 and is held at 10000.
  EXPECT_EQ(waits, (std::vector<std::int64_t>{500, 1000, 2000, 4000, 8000, 10000, 10000, 10000}));
  backoff.Succeeded();
  EXPECT_EQ(backoff.CurrentMs(), 0);
  EXPECT_EQ(backoff.Failed(), 500);
}

}  // namespace
}  // namespace platform::netcluster
