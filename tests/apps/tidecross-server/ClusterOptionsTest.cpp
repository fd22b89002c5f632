// The server's cluster options: what starts, what is refused and why, where the password
// comes from, and the status table.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <fstream>

#include "ClusterOptions.h"
#include "ClusterStatusReport.h"
#include "support/TempFolder.h"

namespace server {
namespace {

// One row of the table: the arguments go through Parse, while bind is handed straight to
// ResolveAdvertised. errorHas is a part of the expected message, not the whole of it. Rows that
// leave out advertised expect no address.
struct OptionsCase {
  const char* what;
  std::vector<std::string> args;
  const char* bind;
  const char* errorHas;  // "" when the options are good
  const char* advertised = "";
};

// Runs the real option definitions on a fresh parser, so a row tests the flags as typed. The
// arguments hold no program name. A flag the parser refuses throws here, before any of the checks
// under test.
ClusterOptions Parse(const std::vector<std::string>& args) {
  CLI::App app;
  ClusterOptions options;
  AddClusterOptions(app, options);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  app.parse(reversed);
  return options;
}

TEST(ClusterOptions, ChecksTheNodeAndWhereClientsReachIt) {
  const std::string unix = "unix:/tmp/r.sock";
  const std::vector<OptionsCase> cases = {
      {"alone", {}, "0.0.0.0", "", ""},
      {"a node on loopback", {"--registry", unix, "--node-id", "a"}, "127.0.0.1", "", "127.0.0.1:7000"},
      {"advertised",
       {"--registry", unix, "--node-id", "a", "--advertise", "10.0.0.5:7100"},
       "0.0.0.0",
       "",
       "10.0.0.5:7100"},
      {"every interface, no address", {"--registry", unix, "--node-id", "a"}, "0.0.0.0", "give --advertise"},
      {"advertising every interface",
       {"--registry", unix, "--node-id", "a", "--advertise", "0.0.0.0:7000"},
       "127.0.0.1",
       "clients can reach"},
      {"advertise without a port",
       {"--registry", unix, "--node-id", "a", "--advertise", "10.0.0.5"},
       "0.0.0.0",
       "HOST:PORT"},
      {"advertise port out of range",
       {"--registry", unix, "--node-id", "a", "--advertise", "h:99999"},
       "0.0.0.0",
       "port"},
      {"no node id", {"--registry", unix}, "127.0.0.1", "--node-id"},
      {"node id with a space", {"--registry", unix, "--node-id", "a b"}, "127.0.0.1", "--node-id"},
      {"password in the address",
       {"--registry", "redis://:pw@host:6379", "--node-id", "a"},
       "127.0.0.1",
       "must not hold a password"},
      {"unknown scheme",
       {"--registry", "tcp://host:6379", "--node-id", "a"},
       "127.0.0.1",
       "expected redis://"},
      {"bad prefix",
       {"--registry", unix, "--node-id", "a", "--registry-prefix", "a:b"},
       "127.0.0.1",
       "--registry-prefix"},
      {"node id alone", {"--node-id", "a"}, "127.0.0.1", "need --registry"},
      {"status alone", {"--cluster-status"}, "127.0.0.1", "need --registry"},
      {"status needs no node", {"--registry", unix, "--cluster-status"}, "0.0.0.0", ""},
  };
  for (const OptionsCase& c : cases) {
    const ClusterOptions options = Parse(c.args);
    platform::Result<void> checked = CheckClusterOptions(options);
    std::string error = checked ? "" : checked.Error();
    std::string where;
    // The address is resolved only for options that passed the first check and describe a node.
    // "alone" and "status needs no node" skip this step, so their address stays empty, as their
    // rows expect. A refusal from either step ends up in error.
    if (checked && options.Enabled() && !options.status) {
      platform::Result<Advertised> advertised = ResolveAdvertised(options, c.bind, 7000);
      if (advertised) where = advertised->host + ":" + std::to_string(advertised->port);
      if (!advertised) error = advertised.Error();
    }
    if (std::string(c.errorHas).empty()) {
      EXPECT_EQ(error, "") << c.what;
      EXPECT_EQ(where, c.advertised) << c.what;
    } else {
      EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.what << ": " << error;
      EXPECT_EQ(error.find("pw@"), std::string::npos) << c.what << ": a refused password is not echoed";
    }
  }
}

TEST(ClusterOptions, ThePasswordComesFromAFileOrTheEnvironmentOnly) {
  TempFolder folder;
  const std::string file = (folder / "registry.pass").string();
  // The Windows line ending and the second line show that only the first line counts and that its
  // \r is stripped as well.
  std::ofstream(file) << "s3cret-from-file\r\nsecond line ignored\n";
  // Set while a password file is also given, so the first result shows that the file wins over the
  // environment.
  setenv(kRegistryPasswordVariable, "s3cret-from-env", 1);
  ClusterOptions options = Parse({"--registry", "unix:/tmp/r.sock", "--registry-password-file", file});
  auto fromFile = RegistryConfig(options);
  ASSERT_TRUE(fromFile.Ok()) << fromFile.Error();
  EXPECT_EQ(fromFile->password, "s3cret-from-file");

  // Without a file the same options fall back to the variable, which is still set: reading the
  // password from the file did not clear it.
  options.passwordFile.clear();
  auto fromEnvironment = RegistryConfig(options);
  ASSERT_TRUE(fromEnvironment.Ok());
  EXPECT_EQ(fromEnvironment->password, "s3cret-from-env");
  EXPECT_EQ(std::getenv(kRegistryPasswordVariable), nullptr) << "cleared, so no child process inherits it";
  // A second call with the same options finds nothing, because the call before it consumed the
  // variable. An absent password is no error.
  EXPECT_EQ(RegistryConfig(options)->password, "") << "none given: no AUTH";

  // A file with an empty first line is refused just like a missing one, rather than being taken as
  // "no password". The message must name the path.
  std::ofstream(folder / "empty.pass") << "\n";
  for (const std::string& bad : {(folder / "missing.pass").string(), (folder / "empty.pass").string()}) {
    options.passwordFile = bad;
    auto refused = RegistryConfig(options);
    ASSERT_FALSE(refused.Ok()) << bad;
    EXPECT_NE(refused.Error().find(bad), std::string::npos) << refused.Error();
  }
}

TEST(ClusterStatus, ListsEachNodeWithItsLoadAndHeartbeatAgeThenEachRoom) {
  // Ages are measured against the 100'000 ms passed below: 99'000 gives 1.0 s, and 99'750 gives
  // 250 ms, printed as 0.2 s.
  std::vector<platform::net::NodeInfo> nodes = {{"node-a", "10.0.0.5:7000", 1, 12, 3, 512, 99'000},
                                                {"node-b", "10.0.0.6:7000", 2, 0, 0, 256, 99'750}};
  platform::net::RoomRecord room;
  room.node = "node-b";
  room.entry.name = "harbour";
  room.entry.playerCount = 3;
  room.entry.maxPlayers = 8;
  // Set to get "hidden" in the row; "open" comes from the entry's default, and "3/8" from the two
  // player counts.
  room.entry.visible = false;
  const std::string text = FormatClusterStatus(nodes, {room}, 100'000);
  EXPECT_NE(text.find("nodes: 2"), std::string::npos) << text;
  // The runs of spaces in these strings pin the column widths, so a change to the table's layout
  // must be made here too.
  EXPECT_NE(text.find("node-a           10.0.0.5:7000"), std::string::npos) << text;
  EXPECT_NE(text.find("12/512      3      1.0 s"), std::string::npos) << text;
  EXPECT_NE(text.find("0/256      0      0.2 s"), std::string::npos) << text;
  EXPECT_NE(text.find("rooms: 1"), std::string::npos) << text;
  EXPECT_NE(text.find("harbour                  node-b                3/8 open, hidden"), std::string::npos)
      << text;
}

}  // namespace
}  // namespace server
