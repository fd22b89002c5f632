// Programs of an online run as child processes of the test: started with their arguments,
// their output (stdout and stderr together) read line by line as it comes, so the test can
// wait for what one process printed before it acts on another.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

class GameProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `binary` with `args`; `environment` entries ("NAME=value") are added to ours.
  GameProcess(std::string name, const std::string& binary, const std::vector<std::string>& args,
              const std::vector<std::string>& environment = {})
      : name_(std::move(name)) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
      std::vector<char*> argv{const_cast<char*>(binary.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(binary.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    fd_ = out[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  ~GameProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Output() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all + partial_;
  }

  // Reads what has arrived, waiting up to `waitMs` for something; false once the output ended.
  bool Read(int waitMs = 0) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return true;
    char buffer[65536];
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got == 0) {
      if (!partial_.empty()) lines_.push_back(std::move(partial_));
      partial_.clear();
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    if (got < 0) return true;
    partial_.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      lines_.push_back(partial_.substr(0, end));
      partial_.erase(0, end + 1);
    }
    return true;
  }

  // The exit status (128 + signal when killed), or -1 when it had not exited by the deadline.
  int WaitExit(Clock::time_point deadline) {
    while (!exited_) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (Clock::now() >= deadline) return -1;
      Read(10);
    }
    while (Read(0)) {
    }
    return status_;
  }
  bool Exited() {
    int status = 0;
    if (!exited_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      while (Read(0)) {
      }
    }
    return exited_;
  }

 private:
  std::string name_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool exited_ = false;
  int status_ = -1;
  std::vector<std::string> lines_;
  std::string partial_;
};

// Reads every process until `done` holds or the deadline passes; false on the deadline.
inline bool ReadUntil(const std::vector<GameProcess*>& processes, const std::function<bool()>& done,
                      GameProcess::Clock::time_point deadline) {
  while (!done()) {
    if (GameProcess::Clock::now() >= deadline) return false;
    for (GameProcess* process : processes) process->Read(processes.size() > 1 ? 2 : 20);
  }
  return true;
}

}  // namespace e2e
