#pragma once
// A throwaway redis-server for tests: listening on a unix socket in its own temporary folder
// (optionally on a loopback TCP port too), keeping nothing on disk. It can be killed, paused
// and restarted on the same address for the outage tests. The install script provides
// redis-server, so a missing one fails the test instead of skipping it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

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
    if (pid_ > 0) return true;
    int out[2];
    if (pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      std::vector<std::string> args = {"redis-server",
                                       "--port",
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
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("redis-server", argv.data());
      _exit(127);
    }
    close(out[1]);
    // At notice level the server writes a few lines after start, far below a pipe's buffer.
    log_ = fdopen(out[0], "r");
    char line[512];
    ready_ = false;
    while (!ready_ && std::fgets(line, sizeof line, log_) != nullptr)
      ready_ =
          std::string(line).find("ready to accept connections at") != std::string::npos;  // the socket: last
    return ready_;
  }
  // Sends `sig` and, unless it only pauses the server, waits for it to end.
  void Kill(int sig = SIGKILL) {
    if (pid_ <= 0) return;
    kill(pid_, sig);
    if (sig == SIGSTOP || sig == SIGCONT) return;
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (log_ != nullptr) std::fclose(log_);
    log_ = nullptr;
    unlink(SocketPath().c_str());
  }
  bool Ready() const { return ready_ && pid_ > 0; }
  std::string SocketPath() const { return (folder_ / "redis.sock").string(); }
  // The address as tidecross-server's --registry takes it.
  std::string Address() const { return "unix:" + SocketPath(); }
  int Port() const { return port_; }
  pid_t Pid() const { return pid_; }

 private:
  TempFolder folder_;
  int port_ = 0;
  std::vector<std::string> extra_;
  pid_t pid_ = -1;
  FILE* log_ = nullptr;
  bool ready_ = false;
};
