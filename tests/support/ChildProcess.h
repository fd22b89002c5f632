#pragma once
// A program run as a child of a test or a benchmark: its stdout read line by line through a
// pipe, its stderr (a server's log) kept in a file when asked, optionally pinned to one core
// with taskset. The room server prints "listening on ADDRESS:PORT" as its first line.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

struct ChildProcessOptions {
  std::string stderrPath;    // empty: the parent's stderr
  int core = -1;             // >= 0: run under taskset on that core
  int stopSignal = SIGKILL;  // what ends it when the object goes
};

class ChildProcess {
 public:
  using Options = ChildProcessOptions;

  ChildProcess(std::string program, std::vector<std::string> args, Options options = {})
      : options_(std::move(options)) {
    if (options_.core >= 0) {
      args.insert(args.begin(), {"-c", std::to_string(options_.core), program});
      program = "taskset";
    }
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      if (!options_.stderrPath.empty()) {
        const int log = open(options_.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (log >= 0) dup2(log, STDERR_FILENO);
      }
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv{program.data()};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp(program.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    stdout_ = fdopen(out[0], "r");
  }
  ~ChildProcess() {
    Kill(options_.stopSignal);
    if (stdout_ != nullptr) std::fclose(stdout_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }

  // The next line it printed, without its line break; nullopt once its stdout closed.
  std::optional<std::string> ReadLine() {
    char buffer[4096];
    if (stdout_ == nullptr || std::fgets(buffer, sizeof buffer, stdout_) == nullptr) return std::nullopt;
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  // Reads until a line holds `text` and gives that line; nullopt when its stdout closed first.
  std::optional<std::string> ReadUntil(std::string_view text) {
    for (auto line = ReadLine(); line; line = ReadLine())
      if (line->find(text) != std::string::npos) return line;
    return std::nullopt;
  }
  // The port of a "listening on ADDRESS:PORT" line; 0 for any other line.
  static std::uint16_t ListeningPort(const std::string& line) {
    const auto colon = line.rfind(':');
    if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) return 0;
    return static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
  }
  // The port of the first line it prints; 0 when that line is another or none came.
  std::uint16_t ReadPort() {
    const auto line = ReadLine();
    return line ? ListeningPort(*line) : 0;
  }
  // Everything it prints from here until its stdout closes.
  std::string ReadAll() {
    std::string all;
    for (auto line = ReadLine(); line; line = ReadLine()) all += *line + "\n";
    return all;
  }
  // The log file's text so far.
  std::string Log() const {
    std::ifstream in(options_.stderrPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void Signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
  }
  // Waits for it to end; its exit status, or 128 + the signal that ended it.
  int Wait() {
    if (pid_ <= 0) return exit_;
    int status = 0;
    waitpid(pid_, &status, 0);
    Ended(status);
    return exit_;
  }
  // The same, or -1 when it is still running after `timeoutMs` (a bound for a failing test).
  int WaitExit(int timeoutMs) {
    for (int waited = 0; pid_ > 0 && waited < timeoutMs; waited += 10) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        Ended(status);
        break;
      }
      usleep(10000);
    }
    return pid_ > 0 ? -1 : exit_;
  }
  // Sends `sig` and waits for the end.
  int Kill(int sig) {
    Signal(sig);
    return Wait();
  }

  // CPU time all its threads have run so far, in seconds, as the scheduler counts it (to the
  // nanosecond); 0 when unreadable.
  double CpuSeconds() const {
    const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) return 0.0;
    double ns = 0.0;
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
      double thread = 0.0;
      if (schedstat >> thread) ns += thread;
    }
    closedir(dir);
    return ns * 1e-9;
  }

 private:
  void Ended(int status) {
    pid_ = -1;
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  Options options_;
  pid_t pid_ = -1;
  FILE* stdout_ = nullptr;
  int exit_ = -1;
};
