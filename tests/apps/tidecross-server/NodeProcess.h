#pragma once
// A tidecross-server process for the cluster tests: its stdout read for the port it took, its
// log kept in a file, ended by a signal of the test's choosing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class NodeProcess {
 public:
  // Runs the server with `args`; its stderr (the log) goes to `logPath`.
  NodeProcess(std::vector<std::string> args, std::string logPath) : logPath_(std::move(logPath)) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      if (FILE* log = std::fopen(logPath_.c_str(), "w")) dup2(fileno(log), STDERR_FILENO);
      close(out[0]);
      std::string binary = TIDECROSS_SERVER_BINARY;
      std::vector<char*> argv{binary.data()};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    stdout_ = fdopen(out[0], "r");
  }
  ~NodeProcess() {
    Kill(SIGKILL);
    if (stdout_) std::fclose(stdout_);
  }
  NodeProcess(const NodeProcess&) = delete;
  NodeProcess& operator=(const NodeProcess&) = delete;

  // The port of the "listening on ADDRESS:PORT" line; 0 when the server ended first.
  std::uint16_t ReadPort() {
    char line[256] = {};
    if (!stdout_ || !std::fgets(line, sizeof line, stdout_)) return 0;
    const std::string text = line;
    const auto colon = text.rfind(':');
    if (text.rfind("listening on ", 0) != 0 || colon == std::string::npos) return 0;
    return static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1)));
  }
  // Everything it printed on stdout until it ended (for one-shot runs).
  std::string ReadAll() {
    std::string all;
    char buffer[4096];
    while (stdout_ && std::fgets(buffer, sizeof buffer, stdout_)) all += buffer;
    return all;
  }
  // Waits for it to end by itself; its exit status, or 128 + the signal that ended it.
  int Wait() {
    if (pid_ <= 0) return exit_;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exit_;
  }
  // Sends `sig` and waits for the end.
  int Kill(int sig) {
    if (pid_ > 0) kill(pid_, sig);
    return Wait();
  }
  std::string Log() const {
    std::ifstream in(logPath_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string logPath_;
  pid_t pid_ = -1;
  FILE* stdout_ = nullptr;
  int exit_ = -1;
};
