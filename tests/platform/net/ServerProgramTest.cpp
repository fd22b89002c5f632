// The tidecross-server program serving real clients and stopping on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "Product.h"
#include "Recorder.h"
#include "support/ChildProcess.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;

// The server as it ships, as a child process.
ChildProcess Server(std::vector<std::string> args) { return {TIDECROSS_SERVER_BINARY, std::move(args)}; }

// The port comes from the child itself, since port 0 leaves the choice to the system. Both clients
// then share a room and pass a call before the signal, so the shutdown happens with a room in use.
TEST(ServerProgram, ServesClientsAndShutsDownCleanlyOnSigterm) {
  ChildProcess server =
      Server({"--bind", "127.0.0.1", "--port", "0", "--log-level", "warn", "--status-seconds", "0.2"});
  std::uint16_t port = server.ReadPort();
  // ReadPort() gives 0 when there is no port to read, which the refused command lines below rely
  // on.
  ASSERT_NE(port, 0);
  ClientSettings settings;
  settings.port = port;
  settings.appId = product::kAppId;  // what the game presents, and the program's default
  Peer a(settings, "a"), b(settings, "b");
  ASSERT_TRUE(a.client.ConnectUsingSettings());
  ASSERT_TRUE(b.client.ConnectUsingSettings());
  // Both peers are pumped in every wait, so neither connection goes unserviced while the other one
  // is being waited for.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.IsConnected() && b.client.IsConnected(); }));
  a.client.CreateRoom("r", {});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.InRoom(); }));
  b.client.JoinRoom("r");
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
  a.client.RemoteCall(kChatViewId, "Chat", RpcTarget::All, {"hello"});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.log.calls.size() == 1; }));

  server.Signal(SIGTERM);
  // Pump before waiting for the exit, so the clients can take in the shutdown; the cause they
  // record must be ServerShutdown, not some other loss of the connection.
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.log.Saw("disconnected") && b.log.Saw("disconnected"); }));
  EXPECT_EQ(a.log.cause, DisconnectCause::ServerShutdown);
  EXPECT_EQ(b.log.cause, DisconnectCause::ServerShutdown);
  EXPECT_EQ(server.WaitExit(5000), 0);
}

// A refusal shows twice: no port is given, and the exit code is not 0.
TEST(ServerProgram, RefusesABadCommandLine) {
  ChildProcess server = Server({"--port", "not-a-number"});
  EXPECT_EQ(server.ReadPort(), 0);
  EXPECT_NE(server.WaitExit(5000), 0);
}

// The game takes the same list (tests/e2e): one set of names for every program.
TEST(ServerProgram, TakesEveryLogLevelNameAndRefusesOthers) {
  for (const std::string level : {"trace", "debug", "info", "warning", "warn", "error", "off"}) {
    SCOPED_TRACE(level);
    ChildProcess server = Server({"--bind", "127.0.0.1", "--port", "0", "--log-level", level});
    // The list includes error and off, so the port has to be readable even when little or nothing
    // is logged.
    ASSERT_NE(server.ReadPort(), 0);
    server.Signal(SIGTERM);
    EXPECT_EQ(server.WaitExit(5000), 0);
  }
  for (const char* level : {"loud", "critical", ""}) {
    SCOPED_TRACE(level);
    ChildProcess server = Server({"--port", "0", "--log-level", level});
    EXPECT_EQ(server.ReadPort(), 0);
    EXPECT_NE(server.WaitExit(5000), 0);
  }
}

// SIGINT must give the same exit code as SIGTERM, here with logging off.
TEST(ServerProgram, StopsOnSigintToo) {
  ChildProcess server = Server({"--bind", "127.0.0.1", "--port", "0", "--log-level", "off"});
  ASSERT_NE(server.ReadPort(), 0);
  server.Signal(SIGINT);
  EXPECT_EQ(server.WaitExit(5000), 0);
}

}  // namespace
}  // namespace platform::net
