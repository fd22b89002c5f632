/*
 * Checks how text naming servers turns into the settings a client connects with. Table-driven
 * cases cover single addresses and comma-separated lists, both what is accepted and how a refusal
 * is worded. The later tests pass whole settings texts through ParseNetworkSettings and hand the
 * result to ResolveClientSettings, which fills the caller's server pointer when no server is
 * named. One test goes on to connect a real client to the server started that way.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/net/NetworkSettings.h"

namespace platform::net {
namespace {

TEST(NetworkSettings, ParsesHostAndPort) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    std::uint16_t port;
  };
  // A port lies between 1 and 65535, and kDefaultPort stands in when the text has none. Blanks
  // around the text are dropped, while one inside the host is refused. The host and port of a
  // refused row are placeholders that no check reads.
  const Case cases[] = {
      {"example.org:4000", true, "example.org", 4000},
      {"10.0.0.2", true, "10.0.0.2", kDefaultPort},
      {"  host:1  ", true, "host", 1},
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:12ab", false, "", 0},
      {":4000", false, "", 0},
      {"", false, "", 0},
      {"a b:1", false, "", 0},
  };
  for (const Case& c : cases) {
    const Result<HostPort> parsed = ParseHostPort(c.text);
    EXPECT_EQ(parsed.Ok(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(parsed->host, c.host) << c.text;
      EXPECT_EQ(parsed->port, c.port) << c.text;
    } else {
      // A bad host and a bad port are worded differently, so this table checks just the words they
      // share; the exact texts are compared in the list test below.
      EXPECT_NE(parsed.Error().find("is not"), std::string::npos) << c.text << ": " << parsed.Error();
    }
  }
}

TEST(NetworkSettings, ParsesServerLists) {
  struct Case {
    const char* text;
    std::vector<HostPort> servers;  // empty: refused
    const char* error;
  };
  // Entries count from 1 and empty ones count too: the trailing comma in "a:1,b:2," makes an empty
  // third entry. A text without a comma is a single entry, so its error carries no position, and
  // "a:1;b:2" fails as one address. Repeated servers are kept as given.
  const Case cases[] = {
      {"rooms.local:4000", {{"rooms.local", 4000}}, ""},
      {"a:1,b:2, c ", {{"a", 1}, {"b", 2}, {"c", kDefaultPort}}, ""},
      {"a:1,a:1", {{"a", 1}, {"a", 1}}, ""},
      {"a:1,,b:2", {}, "server 2 of the list: \"\" is not host:port"},
      {"a:1,b:2,", {}, "server 3 of the list: \"\" is not host:port"},
      {",a:1", {}, "server 1 of the list: \"\" is not host:port"},
      {"a:1,b:99999", {}, "server 2 of the list: \"99999\" is not a port (1-65535)"},
      {"a:1;b:2", {}, "\"a:1;b:2\" is not host:port"},
      {"host:0", {}, "\"0\" is not a port (1-65535)"},
  };
  for (const Case& c : cases) {
    const Result<std::vector<HostPort>> parsed = ParseServerList(c.text);
    if (c.servers.empty()) {
      ASSERT_FALSE(parsed) << c.text;
      EXPECT_EQ(parsed.Error(), c.error) << c.text;
    } else {
      ASSERT_TRUE(parsed) << c.text << ": " << parsed.Error();
      EXPECT_EQ(*parsed, c.servers) << c.text;
    }
  }
}

TEST(NetworkSettings, AServerListReachesTheClient) {
  const Result<NetworkSettings> parsed = ParseNetworkSettings("server = a:1, b:2,c:3\n", {});
  ASSERT_TRUE(parsed) << parsed.Error();
  std::unique_ptr<EmbeddedServer> none;
  const Result<ClientSettings> resolved = ResolveClientSettings(*parsed, none);
  ASSERT_TRUE(resolved) << resolved.Error();
  // The first entry becomes the host and port to connect to; the others follow in moreServers in
  // the order of the list.
  EXPECT_EQ((HostPort{resolved->host, resolved->port}), (HostPort{"a", 1}));
  EXPECT_EQ(resolved->moreServers, (std::vector<HostPort>{{"b", 2}, {"c", 3}}));
  EXPECT_EQ(none, nullptr);

  const Result<NetworkSettings> bad = ParseNetworkSettings("server = a:1,b:x\n", {});
  ASSERT_FALSE(bad);
  // Errors nest from the outside in: the line of the file, the place in the list, then the faulty
  // text itself.
  EXPECT_EQ(bad.Error(), "line 1: server 2 of the list: \"x\" is not a port (1-65535)");
}

TEST(NetworkSettings, ReadsTheSettingsFile) {
  NetworkSettings defaults;
  defaults.appId = "racer";
  // One text mixes a comment, a CRLF ending, a key without blanks around its equals sign and an
  // empty line. The carriage return must not end up in the server value compared below.
  const Result<NetworkSettings> parsed =
      ParseNetworkSettings("# where to play\nserver = rooms.local:4000\r\napp_version=2\n\n", defaults);
  ASSERT_TRUE(parsed) << parsed.Error();
  const NetworkSettings& s = *parsed;
  EXPECT_EQ(s.server, "rooms.local:4000");
  EXPECT_EQ(s.appVersion, "2");
  EXPECT_EQ(s.appId, "racer") << "a key the file leaves out keeps the program's value";
}

TEST(NetworkSettings, TimeoutsComeFromTheFileAndReachTheClient) {
  const Result<NetworkSettings> parsed =
      ParseNetworkSettings("server = rooms.local\nconnect_timeout_ms = 3000\ntimeout_ms = 4000\n", {});
  ASSERT_TRUE(parsed) << parsed.Error();
  std::unique_ptr<EmbeddedServer> none;
  const Result<ClientSettings> resolved = ResolveClientSettings(*parsed, none);
  ASSERT_TRUE(resolved) << resolved.Error();
  EXPECT_EQ(resolved->connectTimeoutMs, 3000u);
  EXPECT_EQ(resolved->timeoutMs, 4000u);
}

TEST(NetworkSettings, RejectsABadFileAndKeepsWhatWasThere) {
  for (const char* text :
       {"server = host:99999\n", "server = a:1,\n", "colour = blue\n", "just words\n", "timeout_ms = 10\n",
        "timeout_ms = 9999999\n", "connect_timeout_ms = soon\n", "timeout_ms = -5000\n"}) {
    NetworkSettings s;
    s.server = "kept:1";
    const Result<NetworkSettings> parsed = ParseNetworkSettings(text, s);
    EXPECT_FALSE(parsed) << text;
    EXPECT_NE(parsed.Error().find("line 1"), std::string::npos) << parsed.Error();
    EXPECT_EQ(s.server, "kept:1");
  }
}

TEST(NetworkSettings, NoServerStartsOneOnLoopbackThatClientsCanUse) {
  // Declared before the client so that it is destroyed after it: the server outlives the
  // connection made to it below.
  std::unique_ptr<EmbeddedServer> embedded;
  Result<ClientSettings> resolved = ResolveClientSettings(NetworkSettings{}, embedded);
  ASSERT_TRUE(resolved) << resolved.Error();
  ClientSettings settings = *resolved;
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(settings.host, "127.0.0.1");
  EXPECT_EQ(settings.port, embedded->Port());
  test::Peer p(settings, "solo");
  ASSERT_TRUE(p.client.ConnectUsingSettings());
  EXPECT_TRUE(test::PumpUntil({&p}, [&] { return p.client.IsConnected(); }));

  NetworkSettings remote;
  remote.server = "rooms.local:4000";
  std::unique_ptr<EmbeddedServer> none;
  // The base supplies what the settings leave unset: remote names a server and nothing else, so
  // 2500 survives while host and port are replaced.
  ClientSettings base;
  base.timeoutMs = 2500;
  resolved = ResolveClientSettings(remote, none, base);
  ASSERT_TRUE(resolved) << resolved.Error();
  settings = *resolved;
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(settings.timeoutMs, 2500u) << "the caller's other settings are kept";
  EXPECT_EQ(settings.host, "rooms.local");
  EXPECT_EQ(settings.port, 4000);
}

}  // namespace
}  // namespace platform::net
