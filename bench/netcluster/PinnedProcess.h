#pragma once
// A child process pinned to one core (taskset), for the cluster benchmark: a room-server node
// (its port read from its "listening on ADDRESS:PORT" line) or the registry's redis-server
// (ready once it says so). Its CPU time is read from /proc; it ends with SIGTERM.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

class PinnedProcess {
 public:
  // Runs `program args` on `core`, waiting for a line of its stdout that holds `readyText`.
  PinnedProcess(int core, std::vector<std::string> args, const std::string& readyText) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      args.insert(args.begin(), {"taskset", "-c", std::to_string(core)});
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("taskset", argv.data());
      _exit(127);
    }
    close(out[1]);
    stdout_ = fdopen(out[0], "r");
    char line[512];
    while (stdout_ != nullptr && std::fgets(line, sizeof line, stdout_) != nullptr) {
      const std::string text = line;
      if (text.find(readyText) == std::string::npos) continue;
      ready_ = true;
      if (const auto colon = text.rfind(':');
          text.rfind("listening on ", 0) == 0 && colon != std::string::npos)
        port_ = static_cast<std::uint16_t>(std::stoi(text.substr(colon + 1)));
      break;
    }
  }
  ~PinnedProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (stdout_ != nullptr) std::fclose(stdout_);
  }
  PinnedProcess(const PinnedProcess&) = delete;
  PinnedProcess& operator=(const PinnedProcess&) = delete;

  bool Ready() const { return ready_; }
  std::uint16_t Port() const { return port_; }
  // CPU time the process has run so far, in seconds (all its threads); 0 when unreadable.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string field;
    double ticks = 0.0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
      if (i == 14 || i == 15) ticks += std::stod(field);  // utime + stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  pid_t pid_ = -1;
  FILE* stdout_ = nullptr;
  bool ready_ = false;
  std::uint16_t port_ = 0;
};

}  // namespace bench
