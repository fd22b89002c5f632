// The tidecross-server program serving real clients and stopping on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Product.h"
#include "Recorder.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;

// The server as a child process, its stdout read for the port it took.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      std::vector<char*> argv;
      static std::string binary = TIDECROSS_SERVER_BINARY;
      argv.push_back(binary.data());
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    stdout_ = fdopen(out[0], "r");
  }
  ~ServerProcess() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_) fclose(stdout_);
  }
  // The port from the "listening on ADDRESS:PORT" line; 0 when none came.
  std::uint16_t ReadPort() {
    char line[256] = {};
    if (!stdout_ || !fgets(line, sizeof line, stdout_)) return 0;
    std::string text = line;
    auto colon = text.rfind(':');
    if (text.rfind("listening on ", 0) != 0 || colon == std::string::npos) return 0;
    return static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1)));
  }
  void Signal(int sig) { kill(pid_, sig); }
  // The exit status, or -1 when it did not exit within `timeoutMs`.
  int WaitExit(int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 10) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      usleep(10000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* stdout_ = nullptr;
  bool exited_ = false;
};

TEST(ServerProgram, ServesClientsAndShutsDownCleanlyOnSigterm) {
  ServerProcess server(
      {"--bind", "127.0.0.1", "--port", "0", "--log-level", "warn", "--status-seconds", "0.2"});
  std::uint16_t port = server.ReadPort();
  ASSERT_NE(port, 0);
  ClientSettings settings;
  settings.port = port;
  settings.appId = product::kAppId;  // what the game presents, and the program's default
  Peer a(settings, "a"), b(settings, "b");
  ASSERT_TRUE(a.client.ConnectUsingSettings());
  ASSERT_TRUE(b.client.ConnectUsingSettings());
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.IsConnected() && b.client.IsConnected(); }));
  a.client.CreateRoom("r", {});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.InRoom(); }));
  b.client.JoinRoom("r");
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
  a.client.RemoteCall(kChatViewId, "Chat", RpcTarget::All, {"hello"});
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.log.calls.size() == 1; }));

  server.Signal(SIGTERM);
  ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.log.Saw("disconnected") && b.log.Saw("disconnected"); }));
  EXPECT_EQ(a.log.cause, DisconnectCause::ServerShutdown);
  EXPECT_EQ(b.log.cause, DisconnectCause::ServerShutdown);
  EXPECT_EQ(server.WaitExit(5000), 0);
}

TEST(ServerProgram, RefusesABadCommandLine) {
  ServerProcess server({"--port", "not-a-number"});
  EXPECT_EQ(server.ReadPort(), 0);
  EXPECT_NE(server.WaitExit(5000), 0);
}

// The game takes the same list (tests/e2e): one set of names for every program.
TEST(ServerProgram, TakesEveryLogLevelNameAndRefusesOthers) {
  for (const std::string level : {"trace", "debug", "info", "warning", "warn", "error", "off"}) {
    SCOPED_TRACE(level);
    ServerProcess server({"--bind", "127.0.0.1", "--port", "0", "--log-level", level});
    ASSERT_NE(server.ReadPort(), 0);
    server.Signal(SIGTERM);
    EXPECT_EQ(server.WaitExit(5000), 0);
  }
  for (const char* level : {"loud", "critical", ""}) {
    SCOPED_TRACE(level);
    ServerProcess server({"--port", "0", "--log-level", level});
    EXPECT_EQ(server.ReadPort(), 0);
    EXPECT_NE(server.WaitExit(5000), 0);
  }
}

TEST(ServerProgram, StopsOnSigintToo) {
  ServerProcess server({"--bind", "127.0.0.1", "--port", "0", "--log-level", "off"});
  ASSERT_NE(server.ReadPort(), 0);
  server.Signal(SIGINT);
  EXPECT_EQ(server.WaitExit(5000), 0);
}

}  // namespace
}  // namespace platform::net
