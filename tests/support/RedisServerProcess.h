#pragma once
// A throwaway redis-server for tests: listening on a unix socket in its own temporary folder
// (optionally on a loopback TCP port too), keeping nothing on disk. It can be killed, paused
// and restarted on the same address for the outage tests. The install script provides
// redis-server, so a missing one fails the test instead of skipping it.
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

class RedisServerProcess {
 public:
  // `port` 0: the unix socket only.
  explicit RedisServerProcess(int port = 0, std::vector<std::string> extra = {})
      : port_(port), extra_(std::move(extra)) {
    Start();
  }
  ~RedisServerProcess() { Kill(SIGTERM); }
  RedisServerProcess(const RedisServerProcess&) = delete;
  RedisServerProcess& operator=(const RedisServerProcess&) = delete;

  // Starts the server and waits until it says it accepts connections; false when it did not.
  bool Start() {
    if (server_) return true;
    std::vector<std::string> args = {"--port",
                                     std::to_string(port_),
                                     "--bind",
                                     "127.0.0.1",
                                     "--unixsocket",
                                     SocketPath(),
                                     "--unixsocketperm",
                                     "700",
                                     "--save",
                                     "",
                                     "--appendonly",
                                     "no",
                                     "--dir",
                                     folder_.Path().string(),
                                     "--loglevel",
                                     "notice",
                                     "--daemonize",
                                     "no"};
    args.insert(args.end(), extra_.begin(), extra_.end());
    server_ = std::make_unique<ChildProcess>("redis-server", std::move(args));
    // At notice level the server writes a few lines after start, far below a pipe's buffer; the
    // socket's line comes last.
    ready_ = server_->ReadUntil("ready to accept connections at").has_value();
    return ready_;
  }
  // Sends `sig` and, unless it only pauses the server, waits for it to end.
  void Kill(int sig = SIGKILL) {
    if (!server_) return;
    if (sig == SIGSTOP || sig == SIGCONT) return server_->Signal(sig);
    server_->Kill(sig);
    server_.reset();
    unlink(SocketPath().c_str());
  }
  bool Ready() const { return ready_ && server_ != nullptr; }
  std::string SocketPath() const { return (folder_ / "redis.sock").string(); }
  // The address as tidecross-server's --registry takes it.
  std::string Address() const { return "unix:" + SocketPath(); }
  int Port() const { return port_; }

 private:
  TempFolder folder_;
  int port_ = 0;
  std::vector<std::string> extra_;
  std::unique_ptr<ChildProcess> server_;
  bool ready_ = false;
};
